// The recovery folder on POSIX: the worker that writes this editor's recovery file, its lock, and the files that
// ended editors left.
#include "editing/recovery_store.h"

#include "foundation/own_files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvik {

namespace {

std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string BootId()
{
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string line;
    std::getline(file, line);
    std::string digits;
    for (const char c : line) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))
            digits += c;
        if (digits.size() == 12)
            break;
    }
    return digits.empty() ? "0" : digits;
}

std::string WriteFailure(const std::string& folder, int err)
{
    return "Не удалось сохранить копию несохранённого текста на случай сбоя в папку «" + folder
        + "»: " + std::strerror(err)
        + ". Работать можно дальше, но если редактор закроется аварийно, изменения пропадут: сохраняйте файл "
          "(Ctrl+S) почаще или освободите место на диске.";
}

std::string UnusableMessage(const std::string& file, const RecoveryFileRead& read, const std::string& setAside)
{
    std::string message;
    if (read.outcome == RecoveryFileRead::Outcome::TooLarge)
        message = "Файл восстановления «" + ShownName(file) + "» занимает "
            + std::to_string((read.size + (1 << 20) - 1) >> 20)
            + " МБ: это больше любого текста, который держит редактор, поэтому он не прочитан.";
    else
        message = "Файл восстановления «" + ShownName(file)
            + "» повреждён или записан не этим редактором, поэтому текст из него не предлагается.";
    if (setAside.empty())
        return message + " Если он вам не нужен, удалите его.";
    return message + " Он перенесён в «" + ShownName(setAside)
        + "»: если в нём может быть ваша работа, откройте его в текстовом редакторе, иначе удалите его.";
}

// Removes `path` when it is the user's own: a file another user put into the folder is theirs to remove.
void UnlinkOwn(const std::string& path)
{
    struct stat st { };
    if (::lstat(path.c_str(), &st) == 0 && st.st_uid == ::geteuid())
        ::unlink(path.c_str());
}

} // namespace

RecoveryFileRead ReadRecoveryFile(const std::string& path)
{
    using Outcome = RecoveryFileRead::Outcome;
    RecoveryFileRead read;
    OpenOwnFile file(path);
    if (!file.IsOpen())
        return read;
    read.size = file.Size();
    if (read.size > kLargestRecoveryFile) {
        read.outcome = Outcome::TooLarge;
        return read;
    }
    std::string bytes;
    if (file.ReadUpTo(std::min(read.size, kLongestRecoveryHeader), bytes) != 0)
        return read;
    read.bytesRead = bytes.size();
    const auto expected = RecoveryFileSize(bytes);
    if (!expected) {
        read.outcome = Outcome::Damaged;
        return read;
    }
    if (*expected != read.size) {
        read.outcome = Outcome::SizeMismatch;
        return read;
    }
    // One byte more than is left tells a file that grew since fstat.
    if (file.ReadUpTo(read.size - bytes.size() + 1, bytes) != 0)
        return read;
    read.bytesRead = bytes.size();
    if (bytes.size() != read.size) {
        read.outcome = Outcome::SizeMismatch;
        return read;
    }
    read.record = DecodeRecovery(bytes);
    read.outcome = read.record ? Outcome::Read : Outcome::Damaged;
    return read;
}

std::optional<unsigned long long> ProcessStartTime(long pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(file, stat))
        return std::nullopt;
    // The command name in parentheses may hold blanks and ")"; the fields after its last ")" are plain numbers.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    size_t position = close + 1;
    // Field 22, the start time, is the 20th after the name.
    for (int field = 0; field < 20; ++field) {
        position = stat.find(' ', position);
        if (position == std::string::npos)
            return std::nullopt;
        ++position;
    }
    try {
        return std::stoull(stat.substr(position));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

EditorInstance ThisEditorInstance()
{
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0)
        host[0] = '\0';
    EditorInstance self;
    self.host = HostForNames(host);
    self.boot = BootId();
    self.pid = static_cast<long>(::getpid());
    self.start = ProcessStartTime(self.pid).value_or(0);
    return self;
}

RecoveryStore::RecoveryStore(std::string folder, EditorInstance self)
    : folder_(std::move(folder))
    , self_(std::move(self))
{
    worker_ = std::thread([this] { Work(); });
}

RecoveryStore::~RecoveryStore()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    if (lockFd_ >= 0) {
        // A recovery file that stays (the session ended without the question) keeps its lock file, free from now
        // on: that tells an editor on another computer sharing the home folder at once that this one has ended.
        // Otherwise it is removed while still held, so nobody takes the name for a lock of ours in between.
        if (::access(OwnFile().c_str(), F_OK) != 0)
            ::unlink((folder_ + LockFileName(self_)).c_str());
        ::close(lockFd_);
    }
}

void RecoveryStore::Queue(Task task, bool replacesKeep)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (replacesKeep && !tasks_.empty() && tasks_.back().kind == Task::Kind::Keep)
            tasks_.pop_back();
        tasks_.push_back(std::move(task));
    }
    wake_.notify_all();
}

// Each task is filled in by name: GCC 12 takes a braced Task with an empty record for one whose text may be used
// uninitialised (-Wmaybe-uninitialized at -O3).
void RecoveryStore::Keep(RecoveryRecord record)
{
    Task task;
    task.kind = Task::Kind::Keep;
    task.record = std::move(record);
    Queue(std::move(task), true);
}

void RecoveryStore::Forget()
{
    // A text not yet written need not be: it is being removed anyway.
    Task task;
    task.kind = Task::Kind::Forget;
    Queue(std::move(task), true);
}

void RecoveryStore::Adopt(const std::string& id)
{
    Task task;
    task.kind = Task::Kind::Adopt;
    task.id = id;
    Queue(std::move(task), false);
}

void RecoveryStore::WaitUntilDone()
{
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void RecoveryStore::Work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) {
            if (stopping_)
                return;
            continue;
        }
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        lock.unlock();
        Do(task);
        lock.lock();
        busy_ = false;
        if (tasks_.empty())
            done_.notify_all();
    }
}

int RecoveryStore::Prepare()
{
    if (prepared_)
        return 0;
    if (const int err = MakeOwnFolder(folder_))
        return err;
    const std::string lockPath = folder_ + LockFileName(self_);
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno;
    // A file system without locks (some network shares) still gets the file: on this host the pid and start time
    // in its name tell whether its editor runs.
    ::flock(fd, LOCK_EX | LOCK_NB);
    lockFd_ = fd;
    prepared_ = true;
    return 0;
}

void RecoveryStore::Do(Task& task)
{
    const std::string own = OwnFile();
    switch (task.kind) {
    case Task::Kind::Keep: {
        int err = Prepare();
        if (err == 0)
            err = WriteOwnFileDurably(own, EncodeRecovery(task.record));
        if (onWritten)
            onWritten(err == 0 ? std::nullopt : std::optional<std::string>(WriteFailure(folder_, err)));
        break;
    }
    case Task::Kind::Forget:
        ::unlink(own.c_str());
        break;
    case Task::Kind::Adopt:
        if (Prepare() == 0 && ::rename((folder_ + task.id + ".recovery").c_str(), own.c_str()) == 0)
            RemoveLeft(task.id);
        break;
    }
}

OwnerFacts RecoveryStore::FactsOf(const std::string& id, std::int64_t savedAt) const
{
    OwnerFacts facts;
    facts.ageSeconds = Now() - savedAt;
    if (const auto owner = ParseInstanceId(id)) {
        facts.sameHost = owner->host == self_.host && owner->boot == self_.boot;
        facts.processAlive = facts.sameHost && ProcessStartTime(owner->pid) == owner->start;
    }
    const std::string lockPath = folder_ + id + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            facts.lock = LockState::Free;
        else if (errno == EWOULDBLOCK)
            facts.lock = LockState::Held;
        ::close(fd); // also gives back a lock just taken
    }
    return facts;
}

std::vector<LeftRecovery> RecoveryStore::FindLeftRecoveries() const
{
    using Outcome = RecoveryFileRead::Outcome;
    std::vector<LeftRecovery> left;
    if (!IsOwnFolder(folder_))
        return left;
    DIR* folder = ::opendir(folder_.c_str());
    if (!folder)
        return left;
    std::map<std::string, std::vector<RecoveryFileKind::Kind>> filesById;
    while (const dirent* entry = ::readdir(folder)) {
        if (const auto kind = ClassifyRecoveryFileName(entry->d_name))
            filesById[kind->id].push_back(kind->kind);
    }
    ::closedir(folder);
    for (const auto& [id, kinds] : filesById) {
        if (id == self_.Id())
            continue;
        const std::string file = folder_ + id + ".recovery";
        const bool hasRecovery = std::find(kinds.begin(), kinds.end(), RecoveryFileKind::Kind::Recovery) != kinds.end();
        std::int64_t written = Now();
        struct stat st { };
        if (hasRecovery && ::lstat(file.c_str(), &st) == 0)
            written = st.st_mtime;
        if (!OwnerHasEnded(FactsOf(id, written)))
            continue;
        if (!hasRecovery) {
            RemoveLeft(id);
            continue;
        }
        LeftRecovery found{id, file, std::nullopt, {}};
        RecoveryFileRead read = ReadRecoveryFile(file);
        if (read.outcome == Outcome::Read) {
            found.record = std::move(read.record);
        } else if (read.outcome == Outcome::NotOwn) {
            found.problem = "Файл «" + ShownName(file)
                + "» не принадлежит вам или не читается, поэтому сохранённый в нём текст не предлагается. Если он "
                  "вам не нужен, удалите его.";
        } else {
            // Moved aside rather than removed: a damaged file may still hold most of the pupil's text, and even one
            // too large to be the editor's is not ours to judge worthless. Under the new name it is not read again,
            // so it costs no later start or Open anything. An existing file of that name is never replaced.
            std::string setAside = SetAsideName(id);
            struct stat existing { };
            if (::lstat(setAside.c_str(), &existing) == 0 || errno != ENOENT
                || ::rename(file.c_str(), setAside.c_str()) != 0)
                setAside.clear();
            else
                RemoveLeft(id);
            found.problem = UnusableMessage(file, read, setAside);
        }
        left.push_back(std::move(found));
    }
    std::stable_sort(left.begin(), left.end(), [](const LeftRecovery& a, const LeftRecovery& b) {
        const std::int64_t first = a.record ? a.record->savedAt : 0;
        const std::int64_t second = b.record ? b.record->savedAt : 0;
        return first > second;
    });
    return left;
}

void RecoveryStore::RemoveLeft(const std::string& id) const
{
    const auto kind = ParseInstanceId(id);
    if (!kind || id == self_.Id() || !IsOwnFolder(folder_))
        return;
    for (const char* suffix : {".recovery", ".recovery.tmp", ".lock"})
        UnlinkOwn(folder_ + id + suffix);
}

} // namespace tolvik
