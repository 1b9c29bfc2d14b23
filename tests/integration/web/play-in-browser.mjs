// Plays the browser build in headless Chromium against caramora-server --web-root, the way a phone
// would (390x844 CSS pixels at pixel ratio 3, real touches), reloading as a player does, at once and
// without waiting for anything:
//   1. a first visit: the production control touched, the page reloaded a few seconds in;
//   2. the game kept; half a minute of play (the sizes checked, the upgrades menu, a quote bought),
//      then a reload at once;
//   3. the money and taps as they were, no "Welcome back";
//   4. the same page at 1280x720 with a mouse.
// Every visit must leave the console free of errors. Writes the pictures and measured.json to --out.
//
// node play-in-browser.mjs --site DIR --server BIN --content DIR --scripts DIR --out DIR [--chromium BIN]
// Exit 0: passed; 77: skipped (no browser build or no Chromium, outside CI); anything else: failed.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchChromium, Page, parseArgs, sleep, startServer, which } from "./browser.mjs";

const kSkip = 77;
// Phone pictures at half the device pixels (585x1266): sharper than its CSS pixels, and small files.
const kPhonePictureScale = 0.5;
// A first visit downloads at most this; a second one, with nothing changed, at most the other.
const kMaxFirstDownload = 3 * 1000 * 1000;
const kMaxSecondDownload = 50 * 1000;
// What a reload may lose: the money of this many seconds of production.
const kLostSecondsAtMost = 6;
const args = parseArgs(process.argv.slice(2));

function skip(why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(kSkip);
}
function fail(why) {
  console.error(`FAILED: ${why}`);
  process.exit(1);
}
function check(ok, why) {
  if (!ok) fail(why);
}

// What scripts/test makes sure of (Chromium from scripts/setup, the site from scripts/build web) fails
// the test in CI (CI=true) when it is missing; elsewhere it is a skip.
function missing(why) {
  if (process.env.CI === "true") fail(`${why}; in CI, where scripts/test provides it, that is a failure`);
  skip(why);
}
if (!fs.existsSync(path.join(args.site, "index.html")))
  missing(`the site is not built: run scripts/build web (${args.site} holds no index.html)`);
const chromium = args.chromium || which("chromium");
if (!chromium) missing("no Chromium on this machine (scripts/setup installs Debian's chromium)");
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "caramora-web-"));
process.on("exit", () => {
  // The browser may still be writing its profile as it dies.
  try {
    fs.rmSync(scratch, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  } catch {}
});

const script = (name) => fs.readFileSync(path.join(args.scripts, name), "utf8");

// Hands the page the script its next load plays.
async function playNext(page, name) {
  if (page.injected) await page.send("Page.removeScriptToEvaluateOnNewDocument", { identifier: page.injected });
  // The tutorial of a new game would hide the controls the scripts press.
  const { identifier } = await page.send("Page.addScriptToEvaluateOnNewDocument", {
    source: `window.caramoraScript = ${JSON.stringify(script(name))}; window.caramoraArguments = ["--skip-tutorial"];`,
  });
  page.injected = identifier;
}

// Runs the page until the script asks for the picture `until` (returning the state report of that
// moment) or ends (returning its final report). `onShot` takes each picture asked for before.
async function play(page, { until, onShot, seconds = 240 }) {
  const started = Date.now();
  const firstFrameMs = await page.until("Module.caramoraFirstFrameMs", 120, "the first frame");
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end && !page.crashed) {
    const at = await page.evaluate("({exit: Module.caramoraExit, shot: Module.caramoraScreenshot})");
    if (at.shot && at.shot === until)
      return { state: JSON.parse(await page.evaluate("Module.caramoraStateNow()")), firstFrameMs, wallMs: Date.now() - started };
    if (at.shot) {
      await onShot(at.shot);
      await page.evaluate("Module.caramoraScreenshot = ''");
    }
    if (at.exit !== undefined) {
      check(at.exit === 0, `the script ended with ${at.exit}; the page's errors:\n${page.errors.join("\n")}`);
      return { state: JSON.parse(await page.evaluate("Module.caramoraState")), firstFrameMs, wallMs: Date.now() - started };
    }
    await sleep(100);
  }
  fail(`the page neither reached ${until ?? "its end"} nor ended; it said:\n${page.console.slice(-30).join("\n")}`);
}

// Every touch the player made, as the lifetime statistics count them.
const touches = (state) => state.statistics?.m_lifeTimeNumberOfTouches ?? 0;

function noErrors(page, visit) {
  check(page.errors.length === 0, `the console has errors after ${visit}:\n${page.errors.join("\n")}`);
}

async function main() {
  fs.mkdirSync(args.out, { recursive: true });
  const base = await startServer(args.server, args.site, args.content, path.join(scratch, "server"));
  const tools = launchChromium(chromium, path.join(scratch, "profile"), fail);
  const page = await Page.open(tools);
  await page.emulate(390, 844, 3, true);
  const url = `${base}/play/`;
  const picture = (shot) => page.picture(path.join(args.out, shot), kPhonePictureScale);

  // 1. A first visit, reloaded a few seconds in.
  await playNext(page, "web-first-visit.script");
  page.downloaded = 0;
  await page.send("Page.navigate", { url });
  const first = await play(page, {
    until: "web-phone-factory.png",
    onShot: async () => {},
  });
  await picture("web-phone-factory.png");
  // Real touches on the production control: at 390x844 it sits right of the middle, low, under the thumb.
  for (let i = 0; i < 8; ++i) await page.tap(262, 727);
  const touched = JSON.parse(await page.evaluate("Module.caramoraStateNow()"));
  const firstDownload = page.downloaded;
  noErrors(page, "the first visit");
  check(touched.tapUsed > 0, `the touches on the production control were not taken (tapUsed ${touched.tapUsed})`);
  await playNext(page, "web-play.script");
  page.downloaded = 0;
  await page.send("Page.reload", {});

  // 2. The game kept; half a minute of play, then a reload at once.
  const played = await play(page, { until: "web-phone-played.png", onShot: picture });
  const secondDownload = page.downloaded;
  await picture("web-phone-played.png");
  noErrors(page, "the reload of the first visit");
  check(!played.state.firstRun, "a reload a few seconds into the first visit started a new game");
  check(touches(played.state) >= touches(touched),
        `the reload lost the first visit's touches (${touches(played.state)} after it, ${touches(touched)} before)`);
  const owned = played.state.factoryUpgradesOwned ?? {};
  check(Object.keys(owned).length > 0, "half a minute of play bought no level in the upgrades menu");
  await playNext(page, "web-return.script");
  await page.send("Page.reload", {});

  // 3. As it was: money and taps, no popup for time away.
  const back = await play(page, { onShot: picture });
  noErrors(page, "the reload after half a minute of play");
  const income = played.state.moneyPerSecond ?? 0;
  check(touches(back.state) === touches(played.state),
        `after the reload ${touches(back.state)} touches are counted, before it ${touches(played.state)}`);
  check(back.state.money >= played.state.money - kLostSecondsAtMost * income,
        `after the reload the wallet holds ${back.state.money}, before it ${played.state.money}`);
  for (const [line, level] of Object.entries(owned))
    check((back.state.factoryUpgradesOwned?.[line] ?? 0) >= level,
          `after the reload ${line} is at level ${back.state.factoryUpgradesOwned?.[line]}, not ${level}`);
  check((back.state.offlineEarningsPopup ?? "None") === "None",
        `a reload showed the time-away popup (${back.state.offlineEarningsPopup})`);

  // 4. A desktop browser, a visit with nothing changed on the server.
  await page.emulate(1280, 720, 1, false);
  await playNext(page, "web-return.script");
  page.downloaded = 0;
  await page.send("Page.navigate", { url });
  const wide = await play(page, { onShot: (shot) => page.picture(path.join(args.out, `wide-${shot}`), 1) });
  const laterDownload = page.downloaded;
  noErrors(page, "the visit at 1280x720");

  const measured = {
    firstFrameMs: [first.firstFrameMs, played.firstFrameMs, back.firstFrameMs, wide.firstFrameMs],
    downloadedBytes: { first: firstDownload, reload: secondDownload, later: laterDownload },
    upgradesBefore: owned,
    upgradesAfter: back.state.factoryUpgradesOwned,
    touches: [touches(touched), touches(played.state), touches(back.state)],
    money: [touched.money, played.state.money, back.state.money, wide.state.money],
  };
  fs.writeFileSync(path.join(args.out, "measured.json"), JSON.stringify(measured, null, 2) + "\n");
  console.log(JSON.stringify(measured));
  check(firstDownload <= kMaxFirstDownload, `the first visit downloads ${firstDownload} bytes, over ${kMaxFirstDownload}`);
  check(laterDownload <= kMaxSecondDownload,
        `a later visit with nothing changed downloads ${laterDownload} bytes, over ${kMaxSecondDownload}`);
  console.log("PASSED");
  process.exit(0);
}

main().catch((error) => fail(error.stack || String(error)));
