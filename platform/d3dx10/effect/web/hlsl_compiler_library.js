// The program's side of orbital-hlsl-compiler.wasm (hlsl_compiler_module.cpp), linked into
// the program with --js-library; compiler_instance.cpp calls it.
//
// The compiler runs synchronously on the page's thread, in a WebAssembly instance with a
// memory of its own. A fault of glslang (a trap: a read out of bounds, a bad indirect
// call, an exhausted stack; or an abort) comes out of that instance as an exception, which
// fails that one compile; the instance is dropped and the next compile gets a new one from
// the compiled module, in milliseconds. The compiler never sees the program's memory:
// requests and replies are copied from one memory to the other. So effect creation stays
// the synchronous call it is on Linux, with no worker to await, no ASYNCIFY and nothing
// asked of the page's server.
//
// The module is fetched, compiled and its tables of built-in functions built at the first
// compile that the page's shipped shaders do not answer (compiler_instance.cpp waits for it
// there, through ASYNCIFY), so a page that shows only its own effects never loads it. It is
// found where the program's .wasm is (Module.locateFile).

var LibraryOrbitalHlslCompiler = {
  $orbitalHlslCompiler: {
    fileName: 'orbital-hlsl-compiler.wasm',
    module: null,
    instance: null,
    unavailable: 'the HLSL compiler is not loaded yet',
    answer: null,

    loading: null,
    settled: false,

    // Settles once the module is compiled or cannot be had; started once.
    load: function() {
      var compiler = orbitalHlslCompiler;
      if (compiler.loading !== null) return compiler.loading;
      var url = locateFile(compiler.fileName);
      compiler.loading = fetch(url).then(function(response) {
        if (!response.ok) throw new Error('HTTP ' + response.status + ' ' + response.statusText);
        // Compiled as it downloads; from a server that does not call it application/wasm,
        // compiled once it is in.
        return WebAssembly.compileStreaming(response.clone()).catch(function() {
          return response.arrayBuffer().then(function(bytes) { return WebAssembly.compile(bytes); });
        });
      }).then(function(module) {
        compiler.module = module;
        compiler.instance = compiler.instantiate();
        compiler.instance.exports.orbital_build_built_in_tables();
      }).catch(function(error) {
        if (compiler.module === null) {
          compiler.unavailable = 'the HLSL compiler cannot be loaded from ' + url + ' (' + error + ')';
        } else {
          compiler.instance = null;  // the next compile tries a new instance
        }
      }).then(function() {
        compiler.settled = true;
      });
      return compiler.loading;
    },

    // What the compiler's C library asks of its host: its standard streams, as the
    // program's; no environment; an exit (abort) ends the compile like a trap.
    instantiate: function() {
      var memory = null;
      var pending = {1: '', 2: ''};
      var view = function() { return new DataView(memory.buffer); };
      var system = {
        fd_write: function(fd, vectors, count, written) {
          var total = 0;
          for (var i = 0; i < count; ++i) {
            var at = view().getUint32(vectors + 8 * i, true);
            var length = view().getUint32(vectors + 8 * i + 4, true);
            pending[fd] = (pending[fd] || '') +
                          new TextDecoder().decode(new Uint8Array(memory.buffer, at, length));
            total += length;
          }
          var lines = pending[fd].split('\n');
          pending[fd] = lines.pop();
          lines.forEach(fd === 1 ? out : err);
          view().setUint32(written, total, true);
          return 0;
        },
        fd_close: function() { return 0; },
        fd_seek: function() { return 70; },  // ESPIPE: the streams are not files
        environ_sizes_get: function(count, size) {
          view().setUint32(count, 0, true);
          view().setUint32(size, 0, true);
          return 0;
        },
        environ_get: function() { return 0; },
        proc_exit: function(code) { throw new Error('the compiler exited with status ' + code); },
      };
      var instance = new WebAssembly.Instance(orbitalHlslCompiler.module, {
        env: {emscripten_notify_memory_growth: function() {}},
        wasi_snapshot_preview1: system,
      });
      memory = instance.exports.memory;
      instance.exports._initialize();
      return instance;
    },

    // The reply's bytes, or the text saying why there is none.
    compile: function(request) {
      var compiler = orbitalHlslCompiler;
      if (compiler.module === null) return compiler.unavailable;
      try {
        if (compiler.instance === null) compiler.instance = compiler.instantiate();
      } catch (error) {
        compiler.instance = null;
        return 'the HLSL compiler cannot be started (' + error + ')';
      }
      var exports = compiler.instance.exports;
      try {
        var at = exports.orbital_request_buffer(request.length);
        new Uint8Array(exports.memory.buffer, at, request.length).set(request);
        var length = exports.orbital_compile();
        if (length < 0) throw new Error('the compiler could not read the request');
        return new Uint8Array(exports.memory.buffer, exports.orbital_reply(), length).slice();
      } catch (error) {
        compiler.instance = null;
        return 'the HLSL compiler crashed on this source (' + error + ')';
      }
    },
  },
  // Whether the module's load has settled; orbital_hlsl_load_compiler waits until it has.
  orbital_hlsl_compiler_settled__deps: ['$orbitalHlslCompiler'],
  orbital_hlsl_compiler_settled: function() {
    return orbitalHlslCompiler.settled ? 1 : 0;
  },

  // Compiles the request's bytes: the length of the reply, or minus the length of the text
  // that says why there is none; orbital_hlsl_take_answer copies either out.
  orbital_hlsl_compile__deps: ['$orbitalHlslCompiler'],
  orbital_hlsl_compile: function(request, length) {
    // Counted for the page's tests and benchmarks: the page's own effects compile nothing.
    Module['hlslCompileCount'] = (Module['hlslCompileCount'] || 0) + 1;
    var answer = orbitalHlslCompiler.compile(HEAPU8.slice(request, request + length));
    if (typeof answer !== 'string') {
      orbitalHlslCompiler.answer = answer;
      return answer.length;
    }
    orbitalHlslCompiler.answer = new TextEncoder().encode(answer);
    return -orbitalHlslCompiler.answer.length;
  },

  orbital_hlsl_take_answer__deps: ['$orbitalHlslCompiler'],
  orbital_hlsl_take_answer: function(into) {
    HEAPU8.set(orbitalHlslCompiler.answer, into);
    orbitalHlslCompiler.answer = null;
  },

  // A reply that cannot be read: the instance that sent it is not to be trusted again.
  orbital_hlsl_discard_compiler__deps: ['$orbitalHlslCompiler'],
  orbital_hlsl_discard_compiler: function() {
    orbitalHlslCompiler.instance = null;
  },
};

mergeInto(LibraryManager.library, LibraryOrbitalHlslCompiler);
