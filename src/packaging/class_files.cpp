// Finding a compiled program's class files by the names its classes mention.
#include "packaging/class_files.h"

#include "foundation/file_queries.h"
#include "foundation/natural_order.h"
#include "running/shell_quote.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <set>

namespace tolvik {
namespace {

// Far beyond any pupil's program; stops a folder of generated classes from making the build crawl.
const size_t kMostClassFiles = 20000;
// The same for one file: a class file is a few kilobytes, a huge one is not the pupil's.
const std::streamsize kLargestClassFile = 16 * 1024 * 1024;

// Reads the big-endian numbers of a class file, remembering when it ran past the end.
class Reader {
public:
    explicit Reader(const std::string& bytes)
        : bytes_(bytes)
    {
    }
    bool Failed() const { return failed_; }
    unsigned Number(size_t size)
    {
        if (failed_ || bytes_.size() - at_ < size) {
            failed_ = true;
            return 0;
        }
        unsigned value = 0;
        for (size_t i = 0; i < size; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[at_++]);
        return value;
    }
    std::string Text(size_t size)
    {
        if (failed_ || bytes_.size() - at_ < size) {
            failed_ = true;
            return "";
        }
        std::string text = bytes_.substr(at_, size);
        at_ += size;
        return text;
    }
    void Skip(size_t size) { Text(size); }

private:
    const std::string& bytes_;
    size_t at_ = 0;
    bool failed_ = false;
};

// The names a text constant can stand for: every "L…;" inside it (descriptors, signatures) and the whole text
// with dots read as folder separators.
void AddNamesFromText(const std::string& text, std::vector<std::string>& names)
{
    for (size_t start = text.find('L'); start != std::string::npos; start = text.find('L', start + 1)) {
        const size_t end = text.find(';', start + 1);
        if (end == std::string::npos)
            break;
        names.push_back(text.substr(start + 1, end - start - 1));
    }
    std::string dotted = text;
    std::replace(dotted.begin(), dotted.end(), '.', '/');
    names.push_back(dotted);
}

std::string ReadSmallFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (!in)
        return bytes;
    in.seekg(0, std::ios::end);
    const std::streamsize size = in.tellg();
    if (size <= 0 || size > kLargestClassFile)
        return bytes;
    in.seekg(0);
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), size);
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

} // namespace

std::vector<std::string> NamesMentionedIn(const std::string& classFileBytes)
{
    std::vector<std::string> names;
    Reader in(classFileBytes);
    if (in.Number(4) != 0xCAFEBABE)
        return names;
    in.Skip(4); // minor and major version
    const unsigned count = in.Number(2);
    std::vector<std::string> texts(count);
    std::vector<unsigned> classNameIndexes;
    for (unsigned index = 1; index < count && !in.Failed(); ++index) {
        switch (in.Number(1)) {
        case 1: // Utf8 (modified UTF-8: the same bytes as UTF-8 for every letter a class name holds)
            texts[index] = in.Text(in.Number(2));
            break;
        case 7: { // Class
            const unsigned nameIndex = in.Number(2);
            if (!in.Failed())
                classNameIndexes.push_back(nameIndex);
            break;
        }
        case 8: // String
        case 16: // MethodType
        case 19: // Module
        case 20: // Package
            in.Skip(2);
            break;
        case 15: // MethodHandle
            in.Skip(3);
            break;
        case 3: // Integer
        case 4: // Float
        case 9: // Fieldref
        case 10: // Methodref
        case 11: // InterfaceMethodref
        case 12: // NameAndType
        case 17: // Dynamic
        case 18: // InvokeDynamic
            in.Skip(4);
            break;
        case 5: // Long and Double take two entries
        case 6:
            in.Skip(8);
            ++index;
            break;
        default: // not a class file this reader knows: keep what was found
            index = count;
            break;
        }
    }
    for (unsigned index : classNameIndexes) {
        if (index < texts.size() && !texts[index].empty())
            names.push_back(texts[index]);
    }
    for (const auto& text : texts) {
        if (!text.empty())
            AddNamesFromText(text, names);
    }
    return names;
}

std::string ClassFileOfName(const std::string& internalName)
{
    if (internalName.empty() || HasControlCharacter(internalName))
        return "";
    size_t start = 0;
    while (true) {
        const size_t end = internalName.find('/', start);
        const std::string part = internalName.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..")
            return "";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return internalName + ".class";
}

std::vector<std::string> ProgramClassFiles(const std::string& classFolder, const std::vector<std::string>& seeds)
{
    const std::string prefix = classFolder.empty() || classFolder.back() == '/' ? classFolder : classFolder + "/";
    std::set<std::string> found;
    std::vector<std::string> inOrder;
    std::deque<std::string> toRead;
    const auto take = [&](const std::string& file) {
        if (file.empty() || found.size() >= kMostClassFiles || found.count(file) != 0 || !FileExists(prefix + file))
            return;
        found.insert(file);
        inOrder.push_back(file);
        toRead.push_back(file);
    };
    for (const auto& seed : seeds)
        take(seed);
    while (!toRead.empty()) {
        const std::string file = toRead.front();
        toRead.pop_front();
        for (const auto& name : NamesMentionedIn(ReadSmallFile(prefix + file)))
            take(ClassFileOfName(name));
    }
    if (!inOrder.empty())
        std::sort(std::next(inOrder.begin()), inOrder.end(), NaturalLess);
    return inOrder;
}

} // namespace tolvik
