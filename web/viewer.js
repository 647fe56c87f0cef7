// The viewer's page: puts the effect file and the chosen point file into the program's file
// system and starts it; shows the program's message boxes as a dialog; lets the user pick
// or drop another point file, and resize the picture's frame.
'use strict';

const kDefaultPointFile = 'orbital_2s.dat';
const kEffectFile = 'Kelvorn.fx';
const kMediaFolder = '/media';

// A file of the page's own folder, by plain name only: never a path out of it.
function isPlainFileName(name) {
  return name.length > 0 && name.length <= 200 && /^[A-Za-z0-9_][A-Za-z0-9_.-]*$/.test(name);
}

// The files the program starts with, fetched while its WebAssembly loads: the bytes of a
// file beside the page, or null when the server has none.
function fetchBytes(name) {
  return fetch(name, {cache: 'no-cache'})
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .then((bytes) => (bytes === null ? null : new Uint8Array(bytes)), () => null);
}

const askedPointFile = new URLSearchParams(location.search).get('file');
const refusedPointFile = askedPointFile !== null && !isPlainFileName(askedPointFile);
const startPointFile = askedPointFile === null || refusedPointFile ? kDefaultPointFile : askedPointFile;
const startFiles = [kEffectFile, startPointFile].map((name) => ({name, bytes: fetchBytes(name)}));

// Message boxes, one at a time in the order asked for. Resolves to the chosen button's
// index, -1 when the box was closed (Escape).
const messageBoxes = {queue: Promise.resolve()};

function showOneMessageBox(caption, text, labels, icon, defaultIndex) {
  const dialog = document.getElementById('message-box');
  dialog.querySelector('.caption').textContent = caption;
  dialog.querySelector('.text').textContent = text;
  dialog.dataset.icon = icon;
  const buttons = dialog.querySelector('.buttons');
  buttons.replaceChildren();
  return new Promise((resolve) => {
    labels.forEach((label, index) => {
      const button = document.createElement('button');
      button.textContent = label;
      button.value = String(index);
      buttons.appendChild(button);
    });
    dialog.addEventListener('close', () => {
      const chosen = dialog.returnValue === '' ? -1 : Number(dialog.returnValue);
      dialog.returnValue = '';
      document.getElementById('canvas').focus();
      resolve(chosen);
    }, {once: true});
    dialog.showModal();
    buttons.children[defaultIndex]?.focus();
  });
}

function showMessageBox(caption, text, labels, icon, defaultIndex) {
  const shown = messageBoxes.queue.then(
      () => showOneMessageBox(caption, text, labels, icon, defaultIndex));
  messageBoxes.queue = shown;
  return shown;
}

// A picked or dropped file becomes the program's point file: a new scene, as a new device
// makes one.
async function openPointFile(file) {
  const name = isPlainFileName(file.name) ? file.name : 'dropped.dat';
  FS.writeFile(`${kMediaFolder}/${name}`, new Uint8Array(await file.arrayBuffer()));
  Module.ccall('orbital_open_point_file', null, ['string'], [name]);
}

function listenForFiles() {
  const viewer = document.getElementById('viewer');
  document.getElementById('point-file').addEventListener('change', (event) => {
    const [file] = event.target.files;
    if (file) openPointFile(file);
    event.target.value = '';
  });
  viewer.addEventListener('dragover', (event) => {
    event.preventDefault();
    viewer.classList.add('dropping');
  });
  viewer.addEventListener('dragleave', () => viewer.classList.remove('dropping'));
  viewer.addEventListener('drop', (event) => {
    event.preventDefault();
    viewer.classList.remove('dropping');
    const [file] = event.dataTransfer.files;
    if (file) openPointFile(file);
  });
  // The right button belongs to the viewer.
  viewer.addEventListener('contextmenu', (event) => event.preventDefault());
}

// The frame's size is the canvas's: the program resizes its back buffer to follow it.
function followFrameSize() {
  const viewer = document.getElementById('viewer');
  new ResizeObserver(() => {
    if (document.fullscreenElement) return;
    const canvas = document.getElementById('canvas');
    const width = viewer.clientWidth, height = viewer.clientHeight;
    if (canvas.width === width && canvas.height === height) return;
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
  }).observe(viewer);
}

async function startViewer() {
  FS.mkdir(kMediaFolder);
  FS.chdir(kMediaFolder);
  for (const {name, bytes} of startFiles) {
    const fetched = await bytes;
    if (fetched !== null) FS.writeFile(`${kMediaFolder}/${name}`, fetched);
  }
  if (refusedPointFile) await showMessageBox('ファイルが開けません', askedPointFile, ['OK'], 'error', 0);
  listenForFiles();
  followFrameSize();
  document.body.dataset.viewer = 'running';
  Module.callMain([startPointFile]);
}

var Module = {
  canvas: document.getElementById('canvas'),
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  orbitalMessageBox: showMessageBox,
  orbitalLoopEnded: () => { document.body.dataset.viewer = 'ended'; },
  // The framework sets the frame's size with the canvas's.
  orbitalCanvasSized: (width, height) => {
    const viewer = document.getElementById('viewer');
    viewer.style.width = `${width}px`;
    viewer.style.height = `${height}px`;
  },
  // The framework's switches, as ORBITAL_VIEWER_SWITCHES gives them on Linux (for tests and
  // scripted use, e.g. switches=-constantframetime:0); the environment is read once, early.
  preRun: [() => {
    const switches = new URLSearchParams(location.search).get('switches');
    if (switches !== null) ENV.ORBITAL_VIEWER_SWITCHES = switches;
  }],
  onRuntimeInitialized: () => {
    startViewer().catch((error) => {
      console.error(error);
      showMessageBox('Orbital viewer', `The page could not start: ${error.message}`, ['OK'], 'error', 0);
    });
  },
};
