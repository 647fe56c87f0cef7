// The raw WebGL 2 counterpart of the viewer's page, for side-by-side start-up and frame
// costs: the point file read with parseFloat, the GLSL the viewer's effect system makes of
// Kelvorn.fx (its golden file), and every animation frame the frame of bench/raw_gl_frame.cpp:
// the cloud turned 0.01 radians a frame, the tint cycling, blended additively.
'use strict';

// The "==== VS" and "==== PS" sections of the golden translation.
function shadersOf(golden) {
  const section = (name) => {
    const start = golden.indexOf('\n', golden.indexOf(`==== ${name}`)) + 1;
    return golden.slice(start, golden.indexOf('\n----', start) + 1);
  };
  return {vertex: section('VS'), pixel: section('PS')};
}

// x y z sign a line, as the viewer's loader reads it: purple for +1, cyan for -1.
function verticesOf(text) {
  const values = [];
  for (const line of text.split('\n')) {
    const fields = line.trim().split(/\s+/).map(parseFloat);
    if (fields.length < 4 || fields.some(Number.isNaN)) continue;
    const sign = fields[3];
    const colour = sign > 0 ? [1, 0, 1, 1] : sign < 0 ? [0, 1, 1, 1] : [0, 0, 0, 0];
    values.push(fields[0], fields[1], fields[2], 1, ...colour);
  }
  return new Float32Array(values);
}

function program(gl, shaders) {
  const made = gl.createProgram();
  for (const [type, source] of [[gl.VERTEX_SHADER, shaders.vertex], [gl.FRAGMENT_SHADER, shaders.pixel]]) {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    gl.attachShader(made, shader);
  }
  gl.linkProgram(made);
  if (!gl.getProgramParameter(made, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(made));
  return made;
}

// D3DX's left-handed matrices, row-major with row vectors, as 16 numbers.
function lookAtLH(eye) {
  const z = normal([-eye[0], -eye[1], -eye[2]]);
  const x = normal(cross([0, 1, 0], z));
  const y = cross(z, x);
  return [x[0], y[0], z[0], 0, x[1], y[1], z[1], 0, x[2], y[2], z[2], 0,
          -dot(x, eye), -dot(y, eye), -dot(z, eye), 1];
}
function perspectiveFovLH(fov, aspect, near, far) {
  const h = 1 / Math.tan(fov / 2), w = h / aspect, q = far / (far - near);
  return [w, 0, 0, 0, 0, h, 0, 0, 0, 0, q, 1, 0, 0, -near * q, 0];
}
function rotationY(angle) {
  const c = Math.cos(angle), s = Math.sin(angle);
  return [c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1];
}
const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
const cross = (a, b) => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];
const normal = (a) => a.map((v) => v / Math.hypot(...a));

// The 13 registers of $Global: World, View, Projection (columns, as the effect writes
// them), then the tint.
function registersOf(frame) {
  const registers = new Float32Array(52);
  const t = 0.01 * frame;
  [rotationY(t), lookAtLH([0, 3, -6]), perspectiveFovLH(Math.PI / 4, 640 / 480, 0.1, 100)]
      .forEach((matrix, m) => {
        for (let row = 0; row < 4; ++row) {
          for (let column = 0; column < 4; ++column) registers[(m * 4 + column) * 4 + row] = matrix[row * 4 + column];
        }
      });
  registers.set([(Math.sin(t) + 1) / 2, (Math.cos(3 * t) + 1) / 2, (Math.sin(5 * t) + 1) / 2, 1], 48);
  return registers;
}

async function start() {
  const [golden, points] = await Promise.all(
      ['Kelvorn.fx.essl300.golden', 'orbital_2s.dat'].map((name) => fetch(name).then((r) => r.text())));
  const gl = document.getElementById('canvas').getContext('webgl2', {alpha: false, antialias: false, stencil: true});
  const made = program(gl, shadersOf(golden));
  const constants = gl.getUniformLocation(made, '_Global');
  const vertices = verticesOf(points);
  const array = gl.createVertexArray();
  gl.bindVertexArray(array);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, vertices, gl.STATIC_DRAW);
  for (const location of [0, 1]) {
    gl.enableVertexAttribArray(location);
    gl.vertexAttribPointer(location, 4, gl.FLOAT, false, 32, location * 16);
  }
  gl.useProgram(made);
  gl.enable(gl.BLEND);
  gl.blendFunc(gl.ONE, gl.ONE);
  let frame = 0;
  const draw = () => {
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT | gl.STENCIL_BUFFER_BIT);
    gl.uniform4fv(constants, registersOf(frame));
    gl.drawArrays(gl.POINTS, 0, vertices.length / 8);
    if (frame++ === 0) window.rawFirstFrameAt = performance.now();
    requestAnimationFrame(draw);
  };
  draw();
}

start();
