// The start's work put off until after the first paint.
#include "shared_ui/start_work.h"

#include <utility>
#include <vector>

namespace tolvik {
namespace {

std::vector<std::function<void()>>& Waiting()
{
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

} // namespace

void PutOffUntilFirstPaint(std::function<void()> work)
{
    Waiting().push_back(std::move(work));
}

void DoPutOffWork()
{
    // Taken out first: a piece of work may make a window, which asks for the work again.
    const std::vector<std::function<void()>> work = std::exchange(Waiting(), {});
    for (const auto& piece : work)
        piece();
}

} // namespace tolvik
