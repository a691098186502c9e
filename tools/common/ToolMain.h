#pragma once
// The wrapper every command-line tool's main() hands its work to, so that all of them end the
// same way: what the body returns is the exit status, except that output which could not be
// written turns success into 1; an exception that escapes the body is reported on standard
// error as "<tool>: <reason>" ("out of memory" for a failed allocation) and gives 1.
namespace tools {

// The tool's work: takes main()'s arguments, returns the exit status.
using ToolBody = int (*)(int argc, char** argv);

// Runs body(argc, argv) for the tool named toolName and returns the exit status main() gives.
int RunTool(const char* toolName, ToolBody body, int argc, char** argv);

}  // namespace tools
