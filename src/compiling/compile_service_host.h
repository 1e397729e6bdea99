// What the compile service's keeper and the check while typing need of the main window: to hand the compiles the
// tool they start, and the document being typed.
#pragma once

#include "running/compile_tool.h"

#include <string>

namespace tolvik {

class CompileServiceHost {
public:
    virtual ~CompileServiceHost() = default;
    // What the compiles (the run script, the panel's, the JAR build's, the check on tests) start from now on: the
    // warm service's client, or the cold javac (an empty tool).
    virtual void UseCompileTool(const CompileTool& tool) = 0;
};

} // namespace tolvik
