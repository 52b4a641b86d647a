// Links the installed SDL2 backend, which brings SDL2 itself in; it opens no display, so that it
// runs anywhere.
#include <cstdio>

#include <host/backend/sdl.h>

int main() {
  std::printf("sdl consumer: a display is %snamed\n",
              host::TSdlBackend::DisplayNamed() ? "" : "not ");
  return 0;
}
