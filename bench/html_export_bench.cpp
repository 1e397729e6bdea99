// Exports one Java file to HTML with the editor's exporter, as a whole process: read the file, make the page,
// write it. bench/html_export.py times this side by side with GNU source-highlight doing the same work.
// Usage: html_export_bench SOURCE.java PAGE.html
// Prints the time spent making the page alone (without reading and writing) in milliseconds.
#include "foundation/file_queries.h"
#include "tools/html_export.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: html_export_bench SOURCE.java PAGE.html\n");
        return 2;
    }
    try {
        const std::string source = tolvik::ReadFileBytes(argv[1]);
        const auto start = std::chrono::steady_clock::now();
        const std::string page = tolvik::HtmlPage(source);
        const auto stop = std::chrono::steady_clock::now();
        // A plain write, as source-highlight does: the editor's own save adds an fsync, which measures the disk
        // rather than the exporter.
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(page.data(), static_cast<std::streamsize>(page.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "html_export_bench: cannot write %s\n", argv[2]);
            return 1;
        }
        std::printf("%.3f\n", std::chrono::duration<double, std::milli>(stop - start).count());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "html_export_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
