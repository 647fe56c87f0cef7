// Headless Chromium driven through the DevTools protocol over a pipe (no WebSocket, no
// downloaded browser): launch Debian's chromium on software WebGL, open a page, evaluate
// script in it, send real input events, take screenshots, and end the browser whatever
// happens.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const kChromium = process.env.ORBITAL_CHROMIUM || 'chromium';

// Browsers still running: ended with this process however it ends (a test's timeout, a
// signal from CTest), since chromium runs in a process group of its own.
const running = new Set();

function killRunning() {
  for (const child of running) {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {}
  }
  running.clear();
}

process.on('exit', killRunning);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => {
    killRunning();
    process.exit(128 + os.constants.signals[signal]);
  });
}

function chromiumArguments(userDataDir, extraArguments) {
  const args = [
    '--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-gpu-vsync', '--window-size=800,600',
    `--user-data-dir=${userDataDir}`, '--remote-debugging-pipe', ...extraArguments,
  ];
  // Chromium's sandbox cannot start as root; elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

class Browser {
  // Starts chromium with a new, empty profile; close() ends it and removes the profile.
  static launch(extraArguments = []) {
    const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'orbital-chromium-'));
    const child = spawn(kChromium, chromiumArguments(userDataDir, extraArguments),
                        {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true});
    running.add(child);
    child.once('exit', () => running.delete(child));
    return new Browser(child, userDataDir);
  }

  constructor(child, userDataDir) {
    this.child = child;
    this.userDataDir = userDataDir;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = '';
    this.exited = new Promise((resolve) => child.once('exit', resolve));
    child.once('error', (error) => { this.stderr += `cannot start ${kChromium}: ${error.message}\n`; });
    child.stderr.on('data', (chunk) => { this.stderr += chunk; });
    let buffered = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffered = Buffer.concat([buffered, chunk]);
      let end;
      while ((end = buffered.indexOf(0)) >= 0) {
        this.receive(JSON.parse(buffered.subarray(0, end).toString('utf8')));
        buffered = buffered.subarray(end + 1);
      }
    });
    child.once('exit', () => {
      for (const {reject} of this.pending.values()) reject(new Error('chromium ended'));
      this.pending.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const call = this.pending.get(message.id);
      if (!call) return;
      this.pending.delete(message.id);
      if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
      else call.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, method});
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // A new tab at url, attached, with a viewport of the size given; its console lines are
  // collected in page.console.
  async open(url, {width = 800, height = 600} = {}) {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId, targetId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride',
                    {width, height, deviceScaleFactor: 1, mobile: false});
    await page.send('Page.navigate', {url});
    return page;
  }

  async close() {
    if (this.child.pid !== undefined && this.child.exitCode === null &&
        this.child.signalCode === null) {
      try {
        process.kill(-this.child.pid, 'SIGKILL');  // chromium and its helper processes
      } catch {}
      await this.exited;
    }
    fs.rmSync(this.userDataDir, {recursive: true, force: true});
  }
}

class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        this.console.push(message.params.args.map((arg) => arg.value ?? arg.description).join(' '));
      } else if (message.method === 'Runtime.exceptionThrown') {
        const details = message.params.exceptionDetails;
        this.console.push(`exception: ${details.exception?.description ?? details.text}`);
      }
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  // Closes the tab (the browser ends every tab as it closes).
  close() { return this.browser.send('Target.closeTarget', {targetId: this.targetId}); }

  // The value of a script expression in the page (promises are awaited).
  async evaluate(expression) {
    const {result, exceptionDetails} = await this.send(
        'Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (exceptionDetails) {
      throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    }
    return result.value;
  }

  // Evaluates expression until it is truthy; its value, or an error naming what was awaited.
  async waitFor(expression, what, timeoutMs = 60000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      let value;
      try {
        value = await this.evaluate(expression);
      } catch {}
      if (value) return value;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  // Polls check(screenshot) until it returns true; the last screenshot.
  async waitForPicture(check, what, timeoutMs = 60000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const shot = await this.canvasScreenshot();
      if (check(shot)) return shot;
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  // The canvas as the user sees it, scrolled into view: {width, height, rgba}.
  async canvasScreenshot() {
    const box = await this.evaluate(`(() => {
      const canvas = document.getElementById('canvas');
      canvas.scrollIntoView({block: 'nearest', inline: 'nearest'});
      const r = canvas.getBoundingClientRect();
      return {x: r.left + scrollX, y: r.top + scrollY, width: r.width, height: r.height};
    })()`);
    const {data} = await this.send('Page.captureScreenshot',
                                   {format: 'png', clip: {...box, scale: 1}, fromSurface: true});
    return require('./png').decodePng(Buffer.from(data, 'base64'));
  }

  async canvasOrigin() {
    return this.evaluate(`(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return {x: r.left, y: r.top};
    })()`);
  }

  // A mouse event at canvas coordinates (type: mousePressed, mouseReleased, mouseMoved,
  // mouseWheel).
  async mouse(type, x, y, extra = {}) {
    const origin = await this.canvasOrigin();
    await this.send('Input.dispatchMouseEvent',
                    {type, x: origin.x + x, y: origin.y + y, ...extra});
  }

  async click(x, y) {
    await this.mouse('mouseMoved', x, y);
    await this.mouse('mousePressed', x, y, {button: 'left', buttons: 1, clickCount: 1});
    await this.mouse('mouseReleased', x, y, {button: 'left', buttons: 0, clickCount: 1});
  }

  async drag(fromX, fromY, toX, toY, steps = 10) {
    await this.mouse('mouseMoved', fromX, fromY);
    await this.mouse('mousePressed', fromX, fromY, {button: 'left', buttons: 1, clickCount: 1});
    for (let step = 1; step <= steps; ++step) {
      const x = fromX + (toX - fromX) * step / steps;
      const y = fromY + (toY - fromY) * step / steps;
      await this.mouse('mouseMoved', x, y, {button: 'left', buttons: 1});
    }
    await this.mouse('mouseReleased', toX, toY, {button: 'left', buttons: 0, clickCount: 1});
  }

  // Files (paths) dragged from outside the page and dropped at canvas coordinates.
  async dropFiles(x, y, files) {
    const origin = await this.canvasOrigin();
    const data = {items: [], files, dragOperationsMask: 1};
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
      await this.send('Input.dispatchDragEvent', {type, x: origin.x + x, y: origin.y + y, data});
    }
  }

  async wheel(x, y, deltaY) {
    await this.mouse('mouseWheel', x, y, {deltaX: 0, deltaY});
  }

  // A key press and release: key as DOM names it (F2, Escape), code and Windows key code;
  // with text, the key also types it (Enter's "\r" submits a form, presses a button).
  async key(key, code, windowsVirtualKeyCode, text = undefined) {
    const event = {key, code, windowsVirtualKeyCode, nativeVirtualKeyCode: windowsVirtualKeyCode};
    const down = text === undefined ? {type: 'rawKeyDown'} : {type: 'keyDown', text, unmodifiedText: text};
    await this.send('Input.dispatchKeyEvent', {...down, ...event});
    await this.send('Input.dispatchKeyEvent', {type: 'keyUp', ...event});
  }

  // Text typed into the focused field, replacing what is selected there.
  async type(text) {
    await this.send('Input.insertText', {text});
  }
}

module.exports = {Browser};
