// make test-web: a new player's start in headless Chromium on an emulated
// phone, played with touches at the places the page's probe names: the logo,
// the first day's series reward taken, Start, Enter with no name (the game's
// message box, drawn in the game, answered by the browser's Back), the name
// typed, the prop shop, the tutorial's first group removed; then the page is
// reloaded and the coins and the name must still be there, and Back on the
// main menu asks "Quit the game?" in the game, whose Yes closes the game on
// the page until a tap opens it again. No browser dialog may open. The configuration request must have
// reached the service beside the page, signed; the console must hold no
// error. Right after the series reward has written its coins the tab is
// closed, and a new tab must still have them. A screenshot of each step goes
// to <build>/shots/.
"use strict";
const fs = require("fs");
const path = require("path");
const lib = require("./lib.js");

const build = path.resolve(process.argv[2] || "build-web");
let shots = null; // no screenshots when bench-web plays
const NAME = "Warden";
let passed = 0;
const failures = [];

function check(what, ok, detail = "") {
  if (ok) {
    passed++;
    console.log(`  ok: ${what}`);
  } else {
    failures.push(what);
    console.log(`  FAILED: ${what}${detail ? ` (${detail})` : ""}`);
  }
}

async function shot(page, name) {
  if (!shots) return;
  await lib.frames(page);
  await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

// Waits for the game's clock to move on by `seconds` (an animation's end).
async function settle(page, seconds) {
  const from = (await lib.dump(page)).t;
  await lib.waitForDump(page, `${seconds} s of the game's clock`, (d) => d.t >= from + seconds);
}

async function tapWhere(page, command) {
  await lib.touch(page, await lib.waitForPlace(page, command));
}

const browserDialogs = (log) => log.filter((l) => l.type === "dialog");

// Waits for the game's message box with `text`, or fails at once when the
// browser opened a dialog instead.
async function waitForBox(page, log, what, text) {
  const d = await lib.waitForDump(page, what,
    (d) => (d.dialog && d.dialog.kind === "message") || browserDialogs(log).length > 0, 30);
  check(`${what}: the game's own box, no browser dialog`,
    d.dialog && d.dialog.kind === "message" && d.dialog.text === text && browserDialogs(log).length === 0,
    `dialog ${JSON.stringify(d.dialog)}; browser dialogs: ${browserDialogs(log).map((l) => l.text).join(" | ")}`);
  if (!d.dialog) throw new Error(`no message box for ${what}`);
  return d;
}

// Whether the page's "closed" cover shows.
function coverShown(page) {
  return page.$eval("#closed", (e) => getComputedStyle(e).display !== "none");
}

// Plays the start in a new tab of `browser`; every tab opened is pushed to
// `tabs` ({page, log}). Returns the tab the game ends in.
async function play(browser, site, tabs = []) {
  const open = async () => {
    const tab = await lib.phonePage(browser);
    tabs.push(tab);
    await tab.page.goto(`${site.url}?seed=7`);
    return tab.page;
  };
  let page = await open();
  // The logo, once its pictures have come in (two seconds of the game's clock).
  await lib.waitForDump(page, "the logo", (d) => d.screen === "logo" && d.t >= 2);
  await shot(page, "01-logo");

  // The first day's series reward comes over the main menu; take it.
  await lib.waitForDump(page, "the series reward", (d) => d.screen === "series", 90);
  await shot(page, "02-series-reward");
  await tapWhere(page, "tapnode 1501");
  const rewarded = await lib.waitForDump(page, "the reward taken",
    (d) => d.store.TWGetReward === "1" && Number(d.store.TWCoinNum) > 0);

  // The coins go to the browser's storage in the copy their write started:
  // once it is done (no copy waiting or under way), the tab closes at once
  // and a new tab has them. A tab closed within the few milliseconds before
  // that may lose the last write; no page can write IndexedDB synchronously.
  await page.waitForFunction(() => {
    const s = window.Module && Module.twStorage;
    return s && s.mounted && s.copies > 0 && !s.dirty && !s.copying && !s.timer;
  }, { timeout: 30000 });
  await page.close();
  page = await open();
  const reopened = await lib.waitForDump(page, "the main menu in a new tab", (d) => d.screen === "main", 90);
  check("coins copied to the browser's storage are kept when the tab closes at once", reopened.store.TWCoinNum === rewarded.store.TWCoinNum,
    `${rewarded.store.TWCoinNum} written, ${reopened.store.TWCoinNum} read back`);
  await settle(page, 2); // the menu's title and buttons come in
  await shot(page, "03-main-menu");

  // The first Start asks for a name.
  await tapWhere(page, "tapframe ui_main_start.png");
  await lib.waitForDump(page, "the name entry", (d) => d.screen === "login");
  // Enter with no name: the game's message box, inside the game (once the
  // name entry has grown in, its buttons where they stay).
  const log = tabs[tabs.length - 1].log;
  await settle(page, 1);
  await tapWhere(page, "tapframe ui_main_button_enter.png");
  await waitForBox(page, log, "the empty-name message", "The name not null！~");
  await shot(page, "04-empty-name-message");
  // The browser's Back answers it with its button; the name entry stays.
  await lib.browserBack(page);
  await lib.waitForDump(page, "the message answered by Back", (d) => d.dialog === null && d.screen === "login");
  // The first letters with keys, the rest as a phone's keyboard sends them
  // (text into the page's field, no key events).
  await page.keyboard.type(NAME.slice(0, 3));
  for (const c of NAME.slice(3)) await page.keyboard.sendCharacter(c);
  await lib.frames(page, 4);
  await shot(page, "05-name-typed");
  await tapWhere(page, "tapframe ui_main_button_enter.png");
  await lib.waitForDump(page, "the name kept", (d) => d.screen === "main" && d.store.tarselname === NAME);

  // Start again: the prop shop, then its Start: the tutorial's game.
  await tapWhere(page, "tapframe ui_main_start.png");
  await lib.waitForDump(page, "the prop shop", (d) => d.screen === "props");
  await shot(page, "06-prop-shop");
  await tapWhere(page, "tapframe ui_main_start.png");
  const taught = await lib.waitForDump(page, "the tutorial's first step",
    (d) => d.teach && d.teach.step === 1, 120);
  await shot(page, "07-tutorial-step-1");
  // The README's picture of the game on a phone, at half the device's pixels.
  if (shots) {
    await page.screenshot({ path: path.join(shots, "phone.png"),
                            clip: { x: 0, y: 0, width: 390, height: 844, scale: 0.5 } });
  }

  // Step 1: the group in the top rows, lit by the first touch, removed by the second.
  const cell = await lib.waitForPlace(page, "tapcell 3 9");
  await lib.touch(page, cell);
  await lib.waitForDump(page, "the group lit", (d) => d.selection && d.selection.length > 0);
  await lib.touch(page, cell);
  const removed = await lib.waitForDump(page, "the tutorial's second step",
    (d) => d.teach && d.teach.step === 2, 60);
  await shot(page, "08-first-group-removed");
  check("the tutorial's first group was removed by touch", taught.teach.step === 1 && removed.teach.step === 2);
  return { page, coins: rewarded.store.TWCoinNum, removed };
}

// Back on the main menu: "Quit the game?" in the game, No and Yes. Back
// answers No. Yes closes the game: the page's cover says so and the game's
// clock stands still; a tap on the cover opens it again on the menu. While
// it is closed the browser's Back leaves the page.
async function quitQuestion(page, log) {
  await lib.browserBack(page);
  const asked = await waitForBox(page, log, "Back on the main menu", "Quit the game?");
  check("the quit question offers No and Yes, under it the menu",
    asked.dialog.buttons.map((b) => b.name).join(",") === "No,Yes" && asked.screen === "main",
    `${JSON.stringify(asked.dialog)} over "${asked.screen}"`);
  await shot(page, "10-quit-question");
  await lib.browserBack(page);
  const kept = await lib.waitForDump(page, "the question answered No by Back", (d) => d.dialog === null);
  check("Back answers the quit question No: the menu stays", kept.screen === "main" && !(await coverShown(page)));

  await page.keyboard.press("Escape");
  await waitForBox(page, log, "Escape on the main menu", "Quit the game?");
  await tapWhere(page, "tapnode 1015 2");
  await page.waitForFunction(() => Module.twClosed === true, { timeout: 30000, polling: 50 });
  const closedAt = await lib.dump(page);
  await lib.frames(page, 10);
  await shot(page, "11-game-closed");
  const still = await lib.dump(page);
  check("Yes closes the game: the page says so and no frame runs",
    (await coverShown(page)) && still.t === closedAt.t && still.dialog === null, `clock ${closedAt.t} -> ${still.t}`);

  await lib.touch(page, { x: 195, y: 422 });
  const opened = await lib.waitForDump(page, "the game opened again", (d) => d.t > still.t + 0.5, 30);
  check("a tap opens it again on the main menu", opened.screen === "main" && opened.dialog === null &&
    !(await coverShown(page)), `screen ${opened.screen}`);

  // Closed again, the browser's Back goes out of the page.
  const site = page.url();
  await lib.browserBack(page);
  await waitForBox(page, log, "Back on the main menu again", "Quit the game?");
  await tapWhere(page, "tapnode 1015 2");
  await page.waitForFunction(() => Module.twClosed === true, { timeout: 30000, polling: 50 });
  await lib.browserBack(page);
  for (let i = 0; i < 300 && page.url() === site; i++) await new Promise((resolve) => setTimeout(resolve, 100));
  check("Back on the closed game leaves the page", page.url() !== site, page.url());
}

// A configuration service on another origin that does not allow the page's:
// the browser refuses the answer, which is a failed transfer; the game goes
// on to its menu with what it had, as on the desktop.
async function refusedService(browser) {
  const site = await lib.startSite(path.join(build, "site"), { crossOrigin: true });
  const context = await browser.createBrowserContext();
  try {
    const { page, log } = await lib.phonePage(context);
    await page.goto(`${site.url}?seed=7`);
    const refused = (l) => /HttpClient: .*getModelConf.* failed: unreachable or refused/.test(l.text);
    await lib.waitForDump(page, "the series reward, the service refused",
      (d) => d.screen === "series" && log.some(refused), 90);
    const failed = log.filter(refused);
    check("a refused cross-origin answer is a failed transfer, and the game goes on", failed.length === 1,
      `${failed.length} failure lines; ${site.requests.length} requests reached the other origin`);
  } finally {
    await context.close();
    await site.close();
  }
}

async function main() {
  shots = path.join(build, "shots");
  fs.rmSync(shots, { recursive: true, force: true });
  fs.mkdirSync(shots, { recursive: true });
  const site = await lib.startSite(path.join(build, "site"));
  const browser = await lib.launchChromium();
  try {
    const tabs = [];
    const played = await play(browser, site, tabs);
    const page = played.page;
    check("the series reward was paid in coins", Number(played.coins) > 0, `coins ${played.coins}`);

    // Progress in the browser's storage: a reload starts from it.
    const beforeReload = await lib.dump(page);
    await page.reload();
    const back = await lib.waitForDump(page, "the main menu after the reload",
      (d) => d.screen === "main", 120);
    await settle(page, 2);
    await shot(page, "09-after-reload");
    check("the coins survived the reload", back.store.TWCoinNum === beforeReload.store.TWCoinNum,
      `${beforeReload.store.TWCoinNum} before, ${back.store.TWCoinNum} after`);
    check("the name survived the reload", back.store.tarselname === NAME, back.store.tarselname);
    check("no series reward is offered twice", back.store.TWGetReward === "1");

    await quitQuestion(page, tabs[tabs.length - 1].log);

    // The configuration request, signed with the page's key.
    const conf = site.requests.filter((r) => r.url.includes("/serviceconf/getModelConf/"));
    check("the configuration request reached the service", conf.length >= 1, `${conf.length} requests`);
    for (const r of conf.slice(0, 1)) {
      check("it went to the settings' address and application id",
        r.method === "POST" && r.url.includes(`/Brume/index.php/serviceconf/getModelConf/${lib.SETTINGS.appId}/`), r.url);
      check("it is signed with md5(url + key)", r.body === `sign=${lib.expectedSignature(r.url)}`, r.body);
      check("the key itself was not sent", !r.body.includes(lib.SETTINGS.secretKey));
    }

    const log = [].concat(...tabs.map((t) => t.log));
    const errors = log.filter((l) => ["error", "pageerror", "requestfailed", "dialog"].includes(l.type));
    check("no error in the console and no browser dialog", errors.length === 0, errors.map((e) => e.text).join(" | "));
    fs.writeFileSync(path.join(shots, "console.log"), log.map((l) => `${l.type}: ${l.text}`).join("\n") + "\n");

    await refusedService(browser);
  } catch (e) {
    failures.push(e.message);
    console.log(`  FAILED: ${e.stack}`);
  } finally {
    await browser.close();
    await site.close();
  }
  console.log(`test-web: screenshots in ${shots}`);
  console.log(`test-web: ${passed} passed, ${failures.length} failed`);
  process.exit(failures.length ? 1 : 0);
}

module.exports = { play };

if (require.main === module) main();
