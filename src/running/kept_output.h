// What a limited run keeps of a stream it cannot keep whole: the end of standard error, where a Java program's
// uncaught exception is (it is the last thing the program writes), however much it printed before.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvik {

// Keeps the last bytes of a stream as they arrive, at most `most` of them once Finish is called; the bytes before
// are dropped. Appending costs a bounded amount per byte: the front is cut only once twice `most` has gathered.
class StreamEnd {
public:
    explicit StreamEnd(std::size_t most)
        : most_(most)
    {
    }
    void Append(std::string_view bytes);
    // The last `most` bytes, and whether anything before them was dropped.
    std::string Finish();
    bool Cut() const { return cut_; }

private:
    std::size_t most_;
    std::string kept_;
    bool cut_ = false;
};

// A kept end of standard error as it is shown: when its start was dropped, from the first whole line on, after a
// Russian line saying so; else as it is.
std::string ShownStreamEnd(const std::string& end, bool cut);

} // namespace tolvik
