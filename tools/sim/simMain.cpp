// blink-sentinel-sim: runs the program on the headless desktop. It reads a scenario from standard
// input, one command a line, and prints a JSON line for each dump.
#include <iostream>

#include "tools/sim/scenario.h"

int main() {
    try {
        bs::Scenario scenario(std::cin, std::cout);
        scenario.run();
    } catch (const bs::ScenarioError& error) {
        std::cerr << "blink-sentinel-sim: " << error.what() << '\n';
        return 2;
    }
    return 0;
}
