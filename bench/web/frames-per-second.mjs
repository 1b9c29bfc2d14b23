// Frames per second of browser builds side by side, on a phone held upright (390x844 CSS pixels at
// pixel ratio 3) in headless Chromium drawing in software: each site is served by caramora-server,
// loaded, left to settle and counted, in turns, so that the machine's load falls on all alike.
//
// node bench/web/frames-per-second.mjs --server BIN --content DIR --sites DIR[,DIR...]
//      [--rounds N] [--seconds S] [--chromium BIN]
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchChromium, Page, parseArgs, sleep, startServer, which } from "../../tests/integration/web/browser.mjs";

const args = parseArgs(process.argv.slice(2));
const sites = args.sites.split(",");
const rounds = Number(args.rounds ?? 2);
const seconds = Number(args.seconds ?? 10);
const kSettleSeconds = 8;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "caramora-fps-"));

async function main() {
  const servers = [];
  for (const [i, site] of sites.entries())
    servers.push(await startServer(args.server, site, args.content, path.join(scratch, `server${i}`)));
  const tools = launchChromium(args.chromium || which("chromium"), path.join(scratch, "profile"), (why) => {
    console.error(why);
    process.exit(1);
  });
  const page = await Page.open(tools);
  await page.emulate(390, 844, 3, true);
  const results = sites.map(() => []);
  for (let round = 0; round < rounds; ++round) {
    for (const [i, base] of servers.entries()) {
      await page.send("Page.navigate", { url: `${base}/play/` });
      await page.until("Module.caramoraFirstFrameMs", 120, "the first frame");
      await sleep(kSettleSeconds * 1000);
      results[i].push(await page.framesPerSecond(seconds));
    }
  }
  for (const [i, site] of sites.entries())
    console.log(`${site}: ${results[i].map((f) => f.toFixed(1)).join(" ")} frames per second`);
  fs.rmSync(scratch, { recursive: true, force: true });
  process.exit(0);
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
