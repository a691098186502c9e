#include "tools/common/ToolMain.h"

#include <exception>
#include <iostream>
#include <new>

namespace tools {

int RunTool(const char* toolName, ToolBody body, int argc, char** argv) {
    try {
        const int status = body(argc, argv);
        // A full disk or a closed pipe must not pass for a report that was printed.
        std::cout.flush();
        return std::cout.fail() && status == 0 ? 1 : status;
    } catch (const std::bad_alloc&) {
        std::cerr << toolName << ": out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << toolName << ": " << e.what() << "\n";
    }
    return 1;
}

}  // namespace tools
