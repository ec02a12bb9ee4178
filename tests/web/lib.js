// What the browser test and bench share: the local server (the page and a
// configuration service), Debian's Chromium through puppeteer-core (never a
// browser of its own), a phone's emulation, and the page's probe (the
// desktop driver's dump and tap places, see web/WebProbe.h).
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { createServer } = require("../../web/serve.js");

const CHROMIUM = process.env.TW_CHROMIUM || "/usr/bin/chromium";
// The phone: 390 × 844 CSS pixels at a pixel ratio of 3, with touch.
const PHONE = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
    "Chrome/156.0 Mobile Safari/537.36",
};
const SETTINGS = { appId: "0123456789abcdef01234567", secretKey: "web-test-key-16c" };

function listen(server) {
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server.address().port)));
}

// The page's folder served on 127.0.0.1 with service.json beside it, naming
// a configuration service on the same server (same origin), or with
// `crossOrigin` one on a server of its own port that allows no other origin
// (the browser then refuses the page its answer); every request the service
// gets is kept.
async function startSite(site, { crossOrigin = false } = {}) {
  const requests = [];
  const service = { requests, port: 0, servicePort: 0 };
  const answer = (req, res, body, url) => {
    if (!url.pathname.startsWith("/Brume/index.php/")) return false;
    requests.push({ method: req.method, url: `http://127.0.0.1:${service.servicePort}${url.pathname}`,
                    body: body.toString("utf8") });
    res.writeHead(200, { "Content-Type": "application/json" });
    res.end(JSON.stringify({ ret: 1000, data: [{ name: "tileWarden_adwall", status: "On" }],
                             timestamp: Math.floor(Date.now() / 1000) }));
    return true;
  };
  const page = createServer(site, (req, res, body, url) => {
    if (url.pathname === "/service.json") {
      res.writeHead(200, { "Content-Type": "application/json", "Cache-Control": "no-store" });
      res.end(JSON.stringify({
        serviceAddress: `http://127.0.0.1:${service.servicePort}/Brume/index.php`,
        appId: SETTINGS.appId,
        secretKey: SETTINGS.secretKey,
      }));
      return true;
    }
    return !crossOrigin && answer(req, res, body, url);
  });
  const other = crossOrigin ? createServer(site, answer) : null;
  service.port = await listen(page);
  service.servicePort = other ? await listen(other) : service.port;
  service.url = `http://127.0.0.1:${service.port}/`;
  service.close = async () => {
    await new Promise((resolve) => page.close(resolve));
    if (other) await new Promise((resolve) => other.close(resolve));
  };
  return service;
}

// The signature the game must send: md5(url + key) in hex.
function expectedSignature(url) {
  return crypto.createHash("md5").update(url + SETTINGS.secretKey).digest("hex");
}

async function launchChromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tw-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    // WebGL on the software renderer, the only one a machine without a GPU has.
    "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
    // The game's sound starts at the first touch, as on a phone.
    "--autoplay-policy=user-gesture-required",
    // A hidden or unfocused headless page keeps drawing.
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding"];
  // The sandbox cannot start as root; a normal user keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: false,
    userDataDir: profile, args, protocolTimeout: 120000 });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A phone's page that records every console line and page error, and every
// browser dialog (alert, confirm, prompt), which the game never opens: each
// is noted with type "dialog" and dismissed, so that the page goes on.
async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate(PHONE);
  const log = [];
  page.on("console", (m) => log.push({ type: m.type(), text: m.text() }));
  page.on("pageerror", (e) => log.push({ type: "pageerror", text: e.message }));
  page.on("requestfailed", (r) => log.push({ type: "requestfailed", text: r.url() }));
  page.on("dialog", (d) => {
    log.push({ type: "dialog", text: `${d.type()}: ${d.message()}` });
    d.dismiss().catch(() => {});
  });
  return { page, log };
}

function dump(page) {
  return page.evaluate(() => (window.Module && Module.calledRun && Module._twDump
    ? JSON.parse(UTF8ToString(Module._twDump())) : null));
}

// Where a driver command would tap, in CSS pixels, or null while it finds nothing.
async function locate(page, command) {
  const at = await page.evaluate((c) => {
    if (!window.Module || !Module.calledRun || !Module._twLocate) return null;
    const size = lengthBytesUTF8(c) + 1;
    const p = Module._malloc(size);
    stringToUTF8(c, p, size);
    const answer = JSON.parse(UTF8ToString(Module._twLocate(p)));
    Module._free(p);
    return answer;
  }, command);
  return at && !at.error ? at : null;
}

// Polls the page until check(dump) holds; the last dump on success.
async function waitForDump(page, what, check, seconds = 60) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await dump(page);
    if (last && check(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`waited ${seconds} s for ${what}; the screen on top is ` +
    `"${last ? last.screen : "none"}"`);
}

// The place of a command once it has stopped moving (a dialog that slides or
// grows in takes its touches where it ends up): the same over five frames.
async function waitForPlace(page, command, seconds = 60) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  let still = 0;
  while (Date.now() < until) {
    const at = await locate(page, command);
    still = at && last && Math.abs(at.x - last.x) < 0.5 && Math.abs(at.y - last.y) < 0.5 ? still + 1 : 0;
    if (still >= 5) return at;
    last = at;
    await frames(page, 1);
  }
  const d = await dump(page);
  throw new Error(`waited ${seconds} s for a place to "${command}"; the screen on top is ` +
    `"${d ? d.screen : "none"}"`);
}

// The browser's Back button: one step back in the tab's history.
function browserBack(page) {
  return page.evaluate(() => history.back());
}

// Two frames of the page (a finger's press and release take a frame each).
function frames(page, n = 2) {
  return page.evaluate((count) => new Promise((resolve) => {
    const step = () => (count-- > 0 ? requestAnimationFrame(step) : resolve());
    step();
  }), n);
}

// A finger's tap at a CSS point: down, held for two frames, up.
async function touch(page, at) {
  await page.touchscreen.touchStart(at.x, at.y);
  await frames(page);
  await page.touchscreen.touchEnd();
  await frames(page);
}

module.exports = { PHONE, SETTINGS, startSite, expectedSignature, launchChromium, phonePage, dump,
                   locate, waitForDump, waitForPlace, browserBack, frames, touch };
