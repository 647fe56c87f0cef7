// Mesa's software rasterizer keeps a block per GL context made through SDL's offscreen
// driver after the context is gone. These blocks are not ours: LeakSanitizer is told to
// pass over them, which needs the driver still loaded when it reports at exit.
#pragma once

// Marks every loaded Mesa driver (a "*_dri.so" module) as never to be unloaded.
void PinLoadedGlDrivers();
