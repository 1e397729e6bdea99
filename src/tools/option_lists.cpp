// The pick lists of the settings window.
#include "tools/option_lists.h"

namespace tolvik {

// An option chosen here goes into every compile or run, so none may stop them all: "--version" and "--help" make
// the tool print and end, javac refuses "--enable-preview" without a release and "--target 8" without a matching
// source level ("--release 8" is what javac itself proposes instead).
const std::vector<std::string>& BuiltInJavaOptions()
{
    static const std::vector<std::string> options = {"", "--enable-native-access=javafx.graphics", "--enable-preview"};
    return options;
}

const std::vector<std::string>& BuiltInJavacOptions()
{
    static const std::vector<std::string> options = {"", "-Xlint:all", "--release 8"};
    return options;
}

} // namespace tolvik
