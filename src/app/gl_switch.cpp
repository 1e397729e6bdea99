// GTK's OpenGL switch, set for the start only.
#include "app/gl_switch.h"

#include <cstdlib>

namespace tolvik {
namespace {

constexpr char kSwitch[] = "GDK_GL";
bool switchIsOurs = false;

} // namespace

void KeepGtkFromOpeningGl()
{
    if (std::getenv(kSwitch) == nullptr)
        switchIsOurs = setenv(kSwitch, "disable", 0) == 0;
}

void ForgetGlSwitch()
{
    if (switchIsOurs)
        unsetenv(kSwitch);
    switchIsOurs = false;
}

} // namespace tolvik
