// make bench-web: the page's figures on this machine, as `name = value` lines.
//   web_transfer_mb     everything the page downloads on a first visit, as the
//                       server sends it (gzip), in MB (10^6 bytes)
//   web_first_frame_ms  navigation start to the game's first picture on the
//                       page, first visit (nothing cached), headless Chromium
//   web_frame_p99_ms    the page's work for one frame (input, the game's
//                       update and its drawing calls), 99th percentile over
//                       the first level's board, from the tutorial's first
//                       removal through its fifth step (a magic star, a
//                       repainted star, a second removal) and 600 frames on
// and, for reading them: web_frame_interval_p50_ms (the time between frames,
// which on a machine without a GPU is the software renderer's) and the
// number of frames measured.
"use strict";
const path = require("path");
const lib = require("./lib.js");
const { play } = require("./play.js");

const build = path.resolve(process.argv[2] || "build-web");

function percentile(values, p) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

async function firstVisit(browser, site) {
  const { page } = await lib.phonePage(browser);
  const client = await page.target().createCDPSession();
  await client.send("Network.enable");
  await client.send("Network.setCacheDisabled", { cacheDisabled: true });
  let bytes = 0;
  client.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
  await page.goto(`${site.url}?seed=7`);
  await page.waitForFunction(() => window.Module && Module.twTimes && Module.twTimes.firstPicture,
    { timeout: 60000, polling: 50 });
  const first = await page.evaluate(() => Module.twTimes.firstPicture);
  // What the page fetches after its start (the settings) is counted too.
  await lib.waitForDump(page, "the logo", (d) => d.screen === "logo");
  await page.close();
  return { bytes, first };
}

async function main() {
  const site = await lib.startSite(path.join(build, "site"));
  const browser = await lib.launchChromium();
  try {
    // Three first visits, each with nothing cached; the median is reported.
    const visits = [];
    for (let i = 0; i < 3; i++) visits.push(await firstVisit(browser, site));
    const bytes = Math.max(...visits.map((v) => v.bytes));
    const firsts = visits.map((v) => v.first).sort((a, b) => a - b);

    // A level: the new player's start up to the tutorial's first removal,
    // then the tutorial's next steps by touch; the frames from the board on.
    const { page } = await play(browser, site);
    await page.evaluate(() => { Module.twTimes.frames = []; Module.twTimes.stamps = []; });
    const steps = [["tapnode 100", 3], ["tapcell 0 6", 4], ["tapnode 1003 5", 5],
                   ["tapcell 4 4", 5], ["tapcell 4 4", 6]];
    for (const [command, step] of steps) {
      try {
        await lib.touch(page, await lib.waitForPlace(page, command, 30));
        await lib.waitForDump(page, `the tutorial's step ${step}`,
          (d) => d.teach && d.teach.step >= step, 30);
      } catch (e) {
        console.log(`# the level stopped at "${command}": ${e.message}`);
        break;
      }
    }
    // Then 600 frames more of the level as it goes on by itself (the enemies'
    // turns, the tutorial's pointer, the stars' idle motion).
    await lib.frames(page, 600);
    const times = await page.evaluate(() => ({ frames: Module.twTimes.frames.slice(),
                                               stamps: Module.twTimes.stamps.slice() }));
    const board = times.frames;
    const intervals = [];
    for (let i = 1; i < times.stamps.length; i++) intervals.push(times.stamps[i] - times.stamps[i - 1]);

    console.log(`web_transfer_mb = ${(bytes / 1e6).toFixed(2)}`);
    console.log(`web_first_frame_ms = ${firsts[1].toFixed(0)}`);
    console.log(`web_frame_p99_ms = ${percentile(board, 0.99).toFixed(2)}`);
    console.log(`web_frame_interval_p50_ms = ${percentile(intervals, 0.5).toFixed(1)}`);
    console.log(`web_frames_measured = ${board.length}`);
  } finally {
    await browser.close();
    await site.close();
  }
}

main().catch((e) => {
  console.error(`bench-web: ${e.stack}`);
  process.exit(1);
});
