// Plays the browser build in headless Chromium against caramora-server --web-root, the way a phone
// would: a first visit at 390x844 CSS pixels (pixel ratio 3) with real touches and a script of
// presses (open the upgrades menu, buy a quote), then a reload that must find the progress kept,
// then the same page at 1280x720 with a mouse. Writes the pictures and a measurement file to --out.
//
// node play-in-browser.mjs --site DIR --server BIN --content DIR
//      --scripts DIR --out DIR [--chromium BIN]
// Exit 0: passed; 77: skipped (no browser build, or no Chromium outside CI); anything else: failed.
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const kSkip = 77;
// Phone pictures at half the device pixels (585x1266): sharper than its CSS pixels, and small files.
const kPhonePictureScale = 0.5;
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, v, i, all) => (i % 2 ? pairs : [...pairs, [v.replace(/^--/, ""), all[i + 1]]]), []));

function skip(why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(kSkip);
}
function fail(why) {
  console.error(`FAILED: ${why}`);
  process.exit(1);
}
function which(name) {
  try {
    return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
  } catch {
    return "";
  }
}

// An unbuilt site is a skip everywhere (CI does not build it yet); a missing Chromium, which scripts/setup
// installs, fails in CI (CI=true).
function missing(why) {
  if (process.env.CI === "true") fail(`${why}; in CI, where scripts/setup installs it, that is a failure`);
  skip(why);
}
if (!fs.existsSync(path.join(args.site, "caramora.wasm")))
  skip(`the site is not built: run scripts/build web (${args.site} holds no caramora.wasm)`);
const chromium = args.chromium || which("chromium");
if (!chromium) missing("no Chromium on this machine (scripts/setup installs Debian's chromium)");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "caramora-web-"));
const children = [];
process.on("exit", () => {
  for (const child of children) child.kill("SIGKILL");
  // The browser may still be writing its profile as it dies.
  try {
    fs.rmSync(scratch, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  } catch {}
});

// Starts a program and resolves with the first match of `pattern` in its output.
function start(program, argv, pattern) {
  const child = spawn(program, argv, { stdio: ["ignore", "pipe", "pipe"] });
  children.push(child);
  return new Promise((resolve, reject) => {
    let seen = "";
    const timer = setTimeout(() => reject(new Error(`${program} did not start:\n${seen.slice(-2000)}`)), 60000);
    const look = (chunk) => {
      seen += chunk;
      const match = seen.match(pattern);
      if (match) {
        clearTimeout(timer);
        resolve(match[1]);
      }
    };
    child.stdout.on("data", look);
    child.stderr.on("data", look);
    child.on("exit", (code) => reject(new Error(`${program} ended (${code}):\n${seen.slice(-2000)}`)));
  });
}

// The browser's DevTools over its pipe (fd 3 in, fd 4 out, NUL-delimited JSON): no WebSocket needed.
class DevTools {
  constructor(child) {
    this.input = child.stdio[3];
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    let pending = "";
    child.stdio[4].on("data", (chunk) => {
      pending += chunk.toString();
      let end;
      while ((end = pending.indexOf("\0")) >= 0) {
        this.receive(JSON.parse(pending.slice(0, end)));
        pending = pending.slice(end + 1);
      }
    });
  }
  receive(data) {
    if (data.id && this.waiting.has(data.id)) {
      const { resolve, reject } = this.waiting.get(data.id);
      this.waiting.delete(data.id);
      data.error ? reject(new Error(JSON.stringify(data.error))) : resolve(data.result);
    } else if (data.method) {
      for (const listen of this.listeners) listen(data);
    }
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.input.write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
}

class Page {
  constructor(tools, sessionId) {
    this.tools = tools;
    this.session = sessionId;
    this.downloaded = 0;
    this.console = [];
    tools.listeners.push((event) => {
      if (event.sessionId !== sessionId) return;
      if (event.method === "Network.loadingFinished") this.downloaded += event.params.encodedDataLength;
      if (event.method === "Runtime.consoleAPICalled")
        this.console.push(event.params.args.map((a) => a.value ?? a.description).join(" "));
      if (event.method === "Runtime.exceptionThrown") {
        const details = event.params.exceptionDetails;
        this.console.push(`${details.text} ${details.exception?.description ?? ""}`);
        this.crashed = true;
      }
    });
  }
  send(method, params) {
    return this.tools.send(method, params, this.session);
  }
  async evaluate(expression) {
    const result = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.text}`);
    return result.result.value;
  }
  async until(expression, seconds, what) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      const value = await this.evaluate(expression).catch(() => undefined);
      if (value) return value;
      await sleep(100);
    }
    fail(`${what} did not happen within ${seconds} s; the page said:\n${this.console.slice(-30).join("\n")}`);
  }
  async picture(file, scale) {
    const metrics = await this.send("Page.getLayoutMetrics");
    const { clientWidth: width, clientHeight: height } = metrics.cssLayoutViewport;
    const shot = await this.send("Page.captureScreenshot", { format: "png", clip: { x: 0, y: 0, width, height, scale } });
    fs.writeFileSync(path.join(args.out, file), Buffer.from(shot.data, "base64"));
  }
  async tap(x, y) {
    const point = [{ x, y, id: 1 }];
    await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point });
    await sleep(60);
    await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
}

// A visit: the page with `script` handed to it, played to its end; returns its state report.
async function visit(page, url, script, onShot) {
  const injected = await page.send("Page.addScriptToEvaluateOnNewDocument", {
    source: `window.caramoraScript = ${JSON.stringify(script)};`,
  });
  page.downloaded = 0;
  const started = Date.now();
  await page.send("Page.navigate", { url });
  const firstFrameMs = await page.until("Module.caramoraFirstFrameMs", 120, "the first frame");
  const end = Date.now() + 240000;
  while (Date.now() < end) {
    const state = await page.evaluate(
      "({exit: Module.caramoraExit, storing: !!Module.caramoraStoring, shot: Module.caramoraScreenshot})");
    if (state.shot) {
      await onShot(state.shot);
      await page.evaluate("Module.caramoraScreenshot = ''");
    }
    if (state.exit !== undefined && !state.storing) break;
    if (page.crashed) break;
    await sleep(100);
  }
  const exit = await page.evaluate("Module.caramoraExit");
  if (exit !== 0) fail(`the script ended with ${exit}; the page said:\n${page.console.slice(-30).join("\n")}`);
  await page.send("Page.removeScriptToEvaluateOnNewDocument", { identifier: injected.identifier });
  return { state: JSON.parse(await page.evaluate("Module.caramoraState")), firstFrameMs,
           wallMs: Date.now() - started, downloaded: page.downloaded };
}

async function main() {
  fs.mkdirSync(args.out, { recursive: true });
  const baseUrl = await start(args.server, ["--plain-http", "--listen", "127.0.0.1:0", "--data-dir",
                                            path.join(scratch, "server"), "--web-root", args.site,
                                            "--content-dir", args.content], /listening on (http:\S+)/);
  const browser = spawn(chromium, ["--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                                    "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-first-run",
                                    "--autoplay-policy=user-gesture-required",
                                    `--user-data-dir=${path.join(scratch, "profile")}`,
                                    "--remote-debugging-pipe", "about:blank"],
                         { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
  children.push(browser);
  let browserSaid = "";
  browser.stderr.on("data", (chunk) => (browserSaid = (browserSaid + chunk).slice(-4000)));
  browser.on("exit", (code) => fail(`Chromium ended (${code}):\n${browserSaid}`));
  const tools = new DevTools(browser);
  const { targetId } = await tools.send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await tools.send("Target.attachToTarget", { targetId, flatten: true });
  const page = new Page(tools, sessionId);
  for (const domain of ["Page", "Runtime", "Network"]) await page.send(`${domain}.enable`);
  // No cached files: each visit downloads what a first visit would.
  await page.send("Network.setCacheDisabled", { cacheDisabled: true });
  await page.send("Emulation.setDeviceMetricsOverride", { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });

  const script = (name) => fs.readFileSync(path.join(args.scripts, name), "utf8");
  const url = `${baseUrl}/play/`;
  let tapsSent = false;
  const first = await visit(page, url, script("web-first-visit.script"), async (shot) => {
    await page.picture(shot, kPhonePictureScale);
    if (tapsSent) return;
    tapsSent = true;
    // Real touches on the production control: at 390x844 it sits at the bottom right, under the thumb.
    for (let i = 0; i < 8; ++i) await page.tap(318, 778);
  });
  const owned = first.state.factoryUpgradesOwned ?? {};
  if (Object.keys(owned).length === 0) fail("the first visit bought no level in the upgrades menu");
  if (!(first.state.tapUsed > 0)) fail(`the touches on the production control were not taken (tapUsed ${first.state.tapUsed})`);

  const second = await visit(page, url, script("web-return.script"), async (shot) => page.picture(shot, kPhonePictureScale));
  if (second.state.firstRun) fail("the reloaded page started a new game");
  for (const [line, level] of Object.entries(owned))
    if ((second.state.factoryUpgradesOwned?.[line] ?? 0) < level)
      fail(`after the reload ${line} is at level ${second.state.factoryUpgradesOwned?.[line]}, not ${level}`);
  if (!(second.state.money > 0)) fail("after the reload the wallet is empty");

  await page.send("Emulation.setDeviceMetricsOverride", { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: false });
  const wide = await visit(page, url, script("web-return.script"), async (shot) => page.picture(`wide-${shot}`, 1));

  const measured = {
    firstFrameMs: [first.firstFrameMs, second.firstFrameMs, wide.firstFrameMs],
    downloadedBytes: first.downloaded,
    upgradesBefore: owned,
    upgradesAfter: second.state.factoryUpgradesOwned,
    tapUsed: first.state.tapUsed,
    money: [first.state.money, second.state.money, wide.state.money],
  };
  fs.writeFileSync(path.join(args.out, "measured.json"), JSON.stringify(measured, null, 2) + "\n");
  console.log(JSON.stringify(measured));
  const kMaxDownload = 5 * 1024 * 1024;
  if (first.downloaded > kMaxDownload) fail(`the page downloads ${first.downloaded} bytes, over ${kMaxDownload}`);
  console.log("PASSED");
  process.exit(0);
}

main().catch((error) => fail(error.stack || String(error)));
