// Headless Chromium and caramora-server for the browser test and the browser benchmark: the
// server serving the site, the browser driven over its DevTools pipe (no WebSocket needed) and a
// page with its console, its downloads and real touches.
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// "--name value" pairs of the command line.
export function parseArgs(argv) {
  const out = {};
  for (let i = 0; i + 1 < argv.length; i += 2) out[argv[i].replace(/^--/, "")] = argv[i + 1];
  return out;
}

export function which(name) {
  try {
    return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
  } catch {
    return "";
  }
}

// Every program started here, killed when node leaves.
const children = [];
process.on("exit", () => {
  for (const child of children) child.kill("SIGKILL");
});

// Starts a program and resolves with the first match of `pattern` in its output.
export function start(program, argv, pattern) {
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

// caramora-server on a free loopback port serving `site`; resolves with its address.
export function startServer(server, site, content, dataDir) {
  return start(server, ["--plain-http", "--listen", "127.0.0.1:0", "--data-dir", dataDir, "--web-root", site,
                        "--content-dir", content], /listening on (http:\S+)/);
}

// The browser's DevTools over its pipe (fd 3 in, fd 4 out, NUL-delimited JSON).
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

// Headless Chromium drawing WebGL in software (SwiftShader), as on a machine without a GPU.
// `onExit` hears of a browser that died.
export function launchChromium(chromium, profileDir, onExit) {
  const browser = spawn(chromium, ["--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                                    "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-first-run",
                                    "--autoplay-policy=user-gesture-required", `--user-data-dir=${profileDir}`,
                                    "--remote-debugging-pipe", "about:blank"],
                         { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
  children.push(browser);
  let said = "";
  browser.stderr.on("data", (chunk) => (said = (said + chunk).slice(-4000)));
  browser.on("exit", (code) => onExit(`Chromium ended (${code}):\n${said}`));
  return new DevTools(browser);
}

export class Page {
  static async open(tools) {
    const { targetId } = await tools.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await tools.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(tools, sessionId);
    for (const domain of ["Page", "Runtime", "Network", "Log"]) await page.send(`${domain}.enable`);
    return page;
  }
  constructor(tools, sessionId) {
    this.tools = tools;
    this.session = sessionId;
    this.downloaded = 0;
    this.console = [];
    this.errors = [];
    tools.listeners.push((event) => {
      if (event.sessionId !== sessionId) return;
      const p = event.params;
      if (event.method === "Network.loadingFinished") this.downloaded += p.encodedDataLength;
      if (event.method === "Runtime.consoleAPICalled") {
        const line = p.args.map((a) => a.value ?? a.description).join(" ");
        this.console.push(`${p.type}: ${line}`);
        if (p.type === "error" || p.type === "assert") this.errors.push(line);
      }
      // The browser's own complaints: failed loads (a 404), blocked requests, deprecations.
      if (event.method === "Log.entryAdded" && p.entry.level === "error") {
        this.console.push(`browser error: ${p.entry.text} ${p.entry.url ?? ""}`);
        this.errors.push(`${p.entry.text} ${p.entry.url ?? ""}`);
      }
      if (event.method === "Runtime.exceptionThrown") {
        const details = p.exceptionDetails;
        const line = `${details.text} ${details.exception?.description ?? ""}`;
        this.console.push(line);
        this.errors.push(line);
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
  // The value of `expression` once it is truthy; throws after `seconds`.
  async until(expression, seconds, what) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      const value = await this.evaluate(expression).catch(() => undefined);
      if (value) return value;
      await sleep(100);
    }
    throw new Error(`${what} did not happen within ${seconds} s; the page said:\n${this.console.slice(-30).join("\n")}`);
  }
  async emulate(width, height, scale, phone) {
    await this.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: scale, mobile: phone });
    await this.send("Emulation.setTouchEmulationEnabled", phone ? { enabled: true, maxTouchPoints: 5 } : { enabled: false });
  }
  async picture(file, scale) {
    const metrics = await this.send("Page.getLayoutMetrics");
    const { clientWidth: width, clientHeight: height } = metrics.cssLayoutViewport;
    const shot = await this.send("Page.captureScreenshot", { format: "png", clip: { x: 0, y: 0, width, height, scale } });
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, Buffer.from(shot.data, "base64"));
  }
  async tap(x, y) {
    const point = [{ x, y, id: 1 }];
    await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point });
    await sleep(60);
    await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
  // Frames the page drew per second over `seconds`, counted by the browser's own frame callbacks.
  async framesPerSecond(seconds) {
    return this.evaluate(`new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      const count = (now) => {
        ++frames;
        if (now - start < ${seconds * 1000}) requestAnimationFrame(count);
        else done(frames * 1000 / (now - start));
      };
      requestAnimationFrame(count);
    })`);
  }
}
