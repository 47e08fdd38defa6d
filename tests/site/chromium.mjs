// A headless Chromium from the system, driven over the DevTools protocol on its pipe: pages, input, reads, shots.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

function findChromium() {
  for (const folder of (process.env.PATH ?? "").split(":"))
    if (folder && existsSync(join(folder, "chromium"))) return join(folder, "chromium");
  throw new Error("no chromium on PATH: scripts/setup test installs it");
}

function launchArguments(profile, width, height) {
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
                "--remote-debugging-pipe", `--window-size=${width},${height}`, "about:blank"];
  if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
  return args;
}

// Messages on the pipe are JSON, each ended by a zero byte.
function readMessages(stream, onMessage) {
  let pending = "";
  stream.setEncoding("utf8");
  stream.on("data", (chunk) => {
    pending += chunk;
    let end;
    while ((end = pending.indexOf("\0")) >= 0) {
      onMessage(JSON.parse(pending.slice(0, end)));
      pending = pending.slice(end + 1);
    }
  });
}

export async function startBrowser({ width = 1000, height = 760 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "swishbox-chromium-"));
  const child = spawn(findChromium(), launchArguments(profile, width, height),
                      { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
  let errors = "";
  child.stdio[2].on("data", (chunk) => { errors = (errors + chunk).slice(-4000); });
  const calls = new Map();
  const waiters = [];
  let nextId = 1;
  readMessages(child.stdio[4], (message) => {
    if (message.id && calls.has(message.id)) {
      const { resolve, reject, method } = calls.get(message.id);
      calls.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    for (const waiter of [...waiters])
      if (waiter.method === message.method && waiter.sessionId === message.sessionId) {
        waiters.splice(waiters.indexOf(waiter), 1);
        waiter.resolve(message.params);
      }
  });
  const exited = new Promise((resolve) => child.on("exit", resolve));
  exited.then(() => {
    for (const { reject, method } of calls.values()) reject(new Error(`${method}: chromium exited\n${errors}`));
  });

  function send(method, params = {}, sessionId = undefined) {
    const id = nextId++;
    child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    return new Promise((resolve, reject) => calls.set(id, { resolve, reject, method }));
  }
  function nextEvent(method, sessionId) {
    return new Promise((resolve) => waiters.push({ method, sessionId, resolve }));
  }

  async function openPage() {
    const { targetId } = await send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
    const call = (method, params) => send(method, params, sessionId);
    await call("Page.enable");
    return {
      async go(url) {
        const loaded = nextEvent("Page.loadEventFired", sessionId);
        const { errorText } = await call("Page.navigate", { url });
        if (errorText) throw new Error(`${url}: ${errorText}`);
        await loaded;
      },
      // The expression's value, which must be JSON.
      async value(expression) {
        const { result, exceptionDetails } = await call("Runtime.evaluate", { expression, returnByValue: true });
        if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
        return result.value;
      },
      // As a paste or typing puts text into the focused field.
      async insertText(text) {
        await call("Input.insertText", { text });
      },
      async click(selector) {
        const box = await this.value(`(() => { const r = document.querySelector(${JSON.stringify(selector)})` +
                                     ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()");
        for (const type of ["mousePressed", "mouseReleased"])
          await call("Input.dispatchMouseEvent", { type, x: box[0], y: box[1], button: "left", clickCount: 1 });
      },
      async screenshot() {
        const { data } = await call("Page.captureScreenshot", { format: "png", captureBeyondViewport: true });
        return Buffer.from(data, "base64");
      },
    };
  }

  async function close() {
    const stuck = setTimeout(() => child.kill("SIGKILL"), 10000);
    await send("Browser.close").catch(() => {});
    await exited;
    clearTimeout(stuck);
    rmSync(profile, { recursive: true, force: true });
  }

  return { openPage, close };
}
