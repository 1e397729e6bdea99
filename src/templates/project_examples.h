// The example programs of the project templates window, their titles, and the title filter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvik {

struct ProjectExample {
    const char* title; // as listed in the window, UTF-8
    const char* className; // the public class, or the class with main
    std::vector<std::string> lines; // the program, exact to the character
};

// The five examples, in list order.
const std::vector<ProjectExample>& ProjectExamples();

// The five titles, in list order.
std::vector<std::string> ProjectExampleTitles();

// The example whose title equals `title` exactly; nullptr when there is none.
const ProjectExample* FindExampleByTitle(std::string_view title);

// The titles that hold `filter` as a contiguous run of characters, letter case ignored (Latin and Cyrillic), in
// their order; an empty filter keeps them all.
std::vector<std::string> FilterTitles(const std::vector<std::string>& titles, std::string_view filter);

} // namespace tolvik
