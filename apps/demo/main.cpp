/*
 * Passes the command line to demo::Run and returns its result as the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "demo_app.h"

int main(int argc, char** argv) {
  // Skips the program name.
  std::vector<std::string> Args(argv + 1, argv + argc);
  try {
    return demo::Run(Args, std::cout, std::cerr);
  } catch (const std::exception& E) {
    std::cerr << "vxdemo: " << E.what() << '\n';
    return 1;
  }
}
