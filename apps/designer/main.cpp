/*
 * Passes the arguments on without the program name and reports an escaped standard exception as
 * exit status 1.
 */
#include <iostream>
#include <string>
#include <vector>

#include "designer_app.h"

int main(int argc, char** argv) {
  std::vector<std::string> Args(argv + 1, argv + argc);
  try {
    return designer::Run(Args, std::cout, std::cerr);
  } catch (const std::exception& E) {
    std::cerr << "vxdesign: " << E.what() << '\n';
    return 1;
  }
}
