// Times TokenizeText on a generated Java text of about 5 MB and 100,000 lines, the size the editor styles
// when the user jumps to the end of a large file.
#include "editing/java_tokenizer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

int main()
{
    // A mix of the constructs that cost the most: indentation, names, keywords, strings with escapes,
    // numbers, line comments and multi-line doc comments.
    const char* const lines[] = {
        "    /**",
        "     * Returns the number of пунктов in the list, or {@code -1} when it is empty.",
        "     */",
        "    @Override",
        "    public static synchronized int countItems(final List<Map<String, Integer>> items, long limit) {",
        "        int total = 0x1F_FF + 1_000_000 + (int) 3.5e-2f; // running total",
        "        for (var entry : items) { total += entry.getOrDefault(\"key \\\"quoted\\\"\", 0) * 'x'; }",
        "        String message = String.format(\"%d items, limit %d\\n\", total, limit);",
        "        if (total >= limit && !items.isEmpty() || total >>> 2 != 0) { return -1; }",
        "        /* a block comment with some text in it */ return total;",
        "    }",
        "",
    };
    const std::size_t count = sizeof(lines) / sizeof(lines[0]);
    std::string text;
    for (std::size_t k = 0; k < 100000; ++k) {
        text += lines[k % count];
        text += '\n';
    }

    double best = 1e9;
    double first = 0;
    std::size_t spans = 0;
    for (int run = 0; run < 20; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto result = tolvik::TokenizeText(text);
        const auto stop = std::chrono::steady_clock::now();
        spans = result.size();
        const double ms = std::chrono::duration<double, std::milli>(stop - start).count();
        if (run == 0)
            first = ms;
        best = std::min(best, ms);
    }
    std::printf("%zu bytes, 100000 lines, %zu spans: first run %.2f ms, best of 20 runs %.2f ms (%.0f MB/s)\n",
        text.size(), spans, first, best, text.size() / best / 1000.0);
    return 0;
}
