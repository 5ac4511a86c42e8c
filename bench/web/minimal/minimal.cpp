// The start-up baseline: the smallest emscripten page that shows one
// button made from wasm. bench/web/startup.mjs times the launcher against it.
#include <emscripten/em_asm.h>

int main() {
  EM_ASM({
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Convert';
    document.getElementById('minimal').append(button);
  });
  return 0;
}
