// The viewer's page: puts the effect file and the first point file into the program's file
// system and starts it; shows the program's message boxes as a dialog; hands it the point
// files the user picks or drops, or the explorer makes; lets the user resize the frame.
'use strict';

// The program's file system keeps the page's own files (the effect and the shipped point
// files, the program's working folder; the fonts are in /fonts) apart from the user's, so
// that no picked, dropped or sampled file can stand in for one of them.
const pageFolders = {
  page: '/media',
  picked: '/picked',
  dropped: '/dropped',
  sampled: '/sampled',
};
const kEffectFile = 'Kelvorn.fx';

// A file of the page's own folder on the server, by plain name only: never a path out of it.
function isPlainFileName(name) {
  return name.length > 0 && name.length <= 200 && /^[A-Za-z0-9_][A-Za-z0-9_.-]*$/.test(name);
}

// The bytes of a file beside the page, or null when the server has none.
function fetchBytes(name) {
  return fetch(name, {cache: 'no-cache'})
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .then((bytes) => (bytes === null ? null : new Uint8Array(bytes)), () => null);
}

// Fetched while the program's WebAssembly loads.
const effectBytes = fetchBytes(kEffectFile);

// The page is drawn once the program is about to make its first frame (the first drawing
// of a page takes a software GPU long enough to delay the program's WebGL context), or as
// soon as something must be shown or went wrong before.
function showPage() {
  document.documentElement.classList.remove('starting');
}
window.addEventListener('error', showPage, {capture: true, once: true});

// Message boxes, one at a time in the order asked for. Resolves to the chosen button's
// index, -1 when the box was closed (Escape).
const messageBoxes = {queue: Promise.resolve()};

function showOneMessageBox(caption, text, labels, icon, defaultIndex) {
  showPage();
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

// The path the program is given for a file of one of the folders: the page's own by plain
// name (its working folder), the others by their whole path.
function programPath(folder, name) {
  return folder === pageFolders.page ? name : `${folder}/${name}`;
}

// Writes the bytes when there are any: without, the program says it cannot open the file.
function writePointFile(folder, name, bytes) {
  if (bytes !== null) FS.writeFile(`${folder}/${name}`, bytes);
}

// Writes the file and has the program show it as a new scene, as a dropped file makes one.
function openPointFile(folder, name, bytes) {
  writePointFile(folder, name, bytes);
  Module.ccall('orbital_open_point_file', null, ['string'], [programPath(folder, name)]);
}

// A picked or dropped file, in its own folder under its own name when that is a plain one.
async function takeUserFile(file, folder, fallbackName) {
  const name = isPlainFileName(file.name) ? file.name : fallbackName;
  const bytes = new Uint8Array(await file.arrayBuffer());
  explorer.showUserFile(folder, name, bytes);
}

function listenForFiles() {
  const viewer = document.getElementById('viewer');
  // The input keeps showing the picked file's name while that file is shown.
  document.getElementById('point-file').addEventListener('change', (event) => {
    const [file] = event.target.files;
    if (file) takeUserFile(file, pageFolders.picked, 'picked.dat');
  });
  viewer.addEventListener('dragover', (event) => {
    event.preventDefault();
    viewer.classList.add('dropping');
  });
  viewer.addEventListener('dragleave', () => viewer.classList.remove('dropping'));
  viewer.addEventListener('drop', (event) => {
    event.preventDefault();
    viewer.classList.remove('dropping');
    // Of several files the last is shown, as the viewer does on Linux.
    const {files} = event.dataTransfer;
    if (files.length > 0) takeUserFile(files[files.length - 1], pageFolders.dropped, 'dropped.dat');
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
  for (const folder of Object.values(pageFolders)) FS.mkdir(folder);
  FS.chdir(pageFolders.page);
  const effect = await effectBytes;
  if (effect !== null) FS.writeFile(`${pageFolders.page}/${kEffectFile}`, effect);
  const start = await explorer.startPointFile();
  writePointFile(start.folder, start.name, start.bytes);
  if (start.refusedName !== undefined) {
    await showMessageBox('ファイルが開けません', start.refusedName, ['OK'], 'error', 0);
  }
  listenForFiles();
  followFrameSize();
  document.body.dataset.viewer = 'running';
  // Drawn with the first frame: main() makes it before the page runs any other task.
  showPage();
  Module.callMain([programPath(start.folder, start.name)]);
}

var Module = {
  canvas: document.getElementById('canvas'),
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onAbort: showPage,
  orbitalMessageBox: showMessageBox,
  orbitalLoopEnded: () => {
    document.body.dataset.viewer = 'ended';
    explorer.viewerEnded();
  },
  orbitalFirstFrameShown: () => explorer.viewerShowsFrames(),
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
