#include <string>
#include <vector>

#include "app/editor.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    registerDisplayMethods();
    return runEditor(displayMethods, args, stdin, stdout);
}
