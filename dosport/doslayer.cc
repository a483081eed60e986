/*
 * doslayer.cc --
 *
 *	A small DOS machine on Linux for the DOS additions: file attributes,
 *	long and short names, drives, the code page and the command
 *	processor, answered as DOS and its run-time library answer them.
 *	Settings come from the environment at every call:
 *
 *	DOSPORT_DRIVES	  the drives, e.g. "ab:removable c:fixed n:network"
 *			  (default "c:fixed"); letters not named do not exist.
 *	DOSPORT_CODEPAGE  the active code page (a number); unset, the
 *			  code-page call fails.
 *	LFN		  "n" or "N": no long file names.
 */

#include "doslayer.h"

#include <tcl.h>

#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace dos {

const char ATTRIBUTE_XATTR[] = "user.dos.attributes";

int system_flags = SYSTEM_REDIRECT;

/* ---------------------------------------------------------------------
 * Attributes.
 * --------------------------------------------------------------------- */

/* The bits kept in the extended attribute, with their letters. */
static const struct {
    int bit;
    char letter;
} xattrBits[] = {
    {ARCHIVE, 'A'}, {HIDDEN, 'H'}, {SYSTEM, 'S'}
};

/*
 * Reads the archive, hidden and system bits.  A file without the extended
 * attribute, or on a file system without them, has none of the bits.
 * Returns -1 with errno set on any other failure.
 */

static int
ReadXattrBits(const char *path)
{
    ssize_t size = getxattr(path, ATTRIBUTE_XATTR, NULL, 0);
    std::vector<char> value;
    int bits = 0;

    if (size < 0) {
	return (errno == ENODATA || errno == ENOTSUP) ? 0 : -1;
    }
    value.resize((size_t) size + 1);
    size = getxattr(path, ATTRIBUTE_XATTR, value.data(), (size_t) size);
    if (size < 0) {
	return (errno == ENODATA || errno == ENOTSUP) ? 0 : -1;
    }
    for (ssize_t i = 0; i < size; i++) {
	for (const auto &b : xattrBits) {
	    if (toupper((unsigned char) value[i]) == b.letter) {
		bits |= b.bit;
	    }
	}
    }
    return bits;
}

/*
 * Stores the archive, hidden and system bits.  Storing none removes the
 * extended attribute, which needs no support from the file system.
 */

static int
WriteXattrBits(const char *path, int bits)
{
    std::string value;

    for (const auto &b : xattrBits) {
	if (bits & b.bit) {
	    value += b.letter;
	}
    }
    if (value.empty()) {
	if (removexattr(path, ATTRIBUTE_XATTR) != 0
		&& errno != ENODATA && errno != ENOTSUP) {
	    return -1;
	}
	return 0;
    }
    return setxattr(path, ATTRIBUTE_XATTR, value.data(), value.size(), 0);
}

/*
 *----------------------------------------------------------------------
 *
 * _chmod --
 *
 *	The run-time library's attribute call: function 0 reads a file's
 *	DOS attribute word, function 1 writes the read-only, archive, hidden
 *	and system bits of it.
 *
 * Results:
 *	The attribute word (after the change for function 1), or -1 with
 *	errno set.
 *
 * Side effects:
 *	Function 1 changes the owner's write permission and the extended
 *	attribute that holds the other bits; a read-only file is made
 *	writable for a moment while its extended attribute changes.
 *
 *----------------------------------------------------------------------
 */

int
_chmod(const char *path, int function, int attributes)
{
    const int kept = ARCHIVE | HIDDEN | SYSTEM;
    struct stat st;
    int bits;

    if (function != 0 && function != 1) {
	errno = EINVAL;
	return -1;
    }
    if (stat(path, &st) != 0) {
	return -1;
    }
    bits = ReadXattrBits(path);
    if (bits < 0) {
	return -1;
    }
    if (function == 1) {
	mode_t mode = st.st_mode & 07777;
	mode_t newMode = (attributes & READONLY) ? (mode & ~S_IWUSR)
		: (mode | S_IWUSR);
	int newBits = attributes & kept;

	if (newBits != bits) {
	    /*
	     * User extended attributes need write permission on the file:
	     * a read-only file is made writable for the change.
	     */

	    bool madeWritable = !(mode & S_IWUSR);

	    if (madeWritable && chmod(path, mode | S_IWUSR) != 0) {
		return -1;
	    }
	    if (WriteXattrBits(path, newBits) != 0) {
		int saved = errno;

		if (madeWritable) {
		    chmod(path, mode);
		}
		errno = saved;
		return -1;
	    }
	    bits = newBits;
	    mode |= S_IWUSR;
	}
	if (newMode != mode && chmod(path, newMode) != 0) {
	    return -1;
	}
	st.st_mode = (st.st_mode & ~07777) | newMode;
    }
    return bits | ((st.st_mode & S_IWUSR) ? 0 : READONLY)
	    | (S_ISDIR(st.st_mode) ? DIRECTORY : 0);
}

int
_use_lfn(const char *)
{
    const char *lfn = getenv("LFN");

    return !(lfn != NULL && (strcmp(lfn, "n") == 0 || strcmp(lfn, "N") == 0));
}

/* ---------------------------------------------------------------------
 * Drives.
 * --------------------------------------------------------------------- */

enum DriveKind { NO_DRIVE, FIXED, REMOVABLE, NETWORK };

struct Drive {
    DriveKind kind;
    unsigned active;		/* Active letter of its device; 0 when the
				 * device has one letter. */
};

struct DriveTable {
    Drive drives[27];		/* 1 = A: ... 26 = Z:. */
    unsigned last;		/* Number of logical drives. */
};

/*
 * Reads DOSPORT_DRIVES: entries "letters:kind" separated by blanks or
 * commas.  Several letters name one device (the first is its active
 * letter).  Malformed entries are ignored.
 */

static DriveTable
ReadDrives(void)
{
    const char *setting = getenv("DOSPORT_DRIVES");
    std::string text = setting ? setting : "c:fixed";
    DriveTable table;
    size_t pos = 0;

    memset(&table, 0, sizeof(table));
    std::replace(text.begin(), text.end(), ',', ' ');
    while (pos < text.size()) {
	size_t end = text.find(' ', pos);
	std::string entry = text.substr(pos,
		end == std::string::npos ? std::string::npos : end - pos);
	size_t colon = entry.find(':');
	std::string letters, kindName;
	DriveKind kind = NO_DRIVE;

	pos = (end == std::string::npos) ? text.size() : end + 1;
	if (colon == std::string::npos || colon == 0) {
	    continue;
	}
	letters = entry.substr(0, colon);
	kindName = entry.substr(colon + 1);
	if (kindName == "fixed") {
	    kind = FIXED;
	} else if (kindName == "removable") {
	    kind = REMOVABLE;
	} else if (kindName == "network") {
	    kind = NETWORK;
	} else {
	    continue;
	}
	if (!std::all_of(letters.begin(), letters.end(),
		[](char c) { return isalpha((unsigned char) c) != 0; })) {
	    continue;
	}
	for (char c : letters) {
	    unsigned number = (unsigned) (tolower((unsigned char) c) - 'a' + 1);

	    table.drives[number].kind = kind;
	    table.drives[number].active = (letters.size() > 1)
		    ? (unsigned) (tolower((unsigned char) letters[0]) - 'a' + 1)
		    : 0;
	    table.last = std::max(table.last, number);
	}
    }
    return table;
}

static unsigned currentDrive = 0;	/* 0: not chosen yet. */

void
_dos_getdrive(unsigned *drivePtr)
{
    if (currentDrive == 0) {
	DriveTable table = ReadDrives();

	currentDrive = 3;
	if (table.drives[3].kind == NO_DRIVE) {
	    for (unsigned d = 1; d <= table.last; d++) {
		if (table.drives[d].kind != NO_DRIVE) {
		    currentDrive = d;
		    break;
		}
	    }
	}
    }
    *drivePtr = currentDrive;
}

void
_dos_setdrive(unsigned drive, unsigned *countPtr)
{
    DriveTable table = ReadDrives();

    if (drive >= 1 && drive <= 26 && table.drives[drive].kind != NO_DRIVE) {
	currentDrive = drive;
    }
    *countPtr = table.last;
}

int
ioctl(unsigned drive, int function)
{
    DriveTable table = ReadDrives();

    if (drive == 0) {
	_dos_getdrive(&drive);
    }
    if (function != IOCTL_REMOVABLE && function != IOCTL_DRIVE_MAP) {
	errno = errnoFromDosError(1);
	return -1;
    }
    if (drive > 26 || table.drives[drive].kind == NO_DRIVE) {
	errno = errnoFromDosError(15);
	return -1;
    }
    if (function == IOCTL_DRIVE_MAP) {
	return (int) table.drives[drive].active;
    }
    switch (table.drives[drive].kind) {
    case REMOVABLE:
	return 0;
    case FIXED:
	return 1;
    default:
	/* A network drive does not know the function. */
	errno = errnoFromDosError(1);
	return -1;
    }
}

int
errnoFromDosError(int code)
{
    switch (code) {
    case 1:
	return ENOSYS;
    case 2:
    case 3:
	return ENOENT;
    case 4:
	return EMFILE;
    case 5:
	return EACCES;
    case 6:
	return EBADF;
    case 8:
	return ENOMEM;
    case 15:
	return ENODEV;
    default:
	return EIO;
    }
}

/* ---------------------------------------------------------------------
 * Conventional memory: the transfer buffer only.
 * --------------------------------------------------------------------- */

static const unsigned long TRANSFER_BASE = 0x10000;
static unsigned char conventional[TRANSFER_SIZE];

unsigned long
transferBuffer(void)
{
    return TRANSFER_BASE;
}

unsigned short
segmentOf(unsigned long linear)
{
    return (unsigned short) (linear >> 4);
}

unsigned short
offsetOf(unsigned long linear)
{
    return (unsigned short) (linear & 0xF);
}

static unsigned char *
Conventional(unsigned long linear, size_t length, const char *who)
{
    if (linear < TRANSFER_BASE || linear - TRANSFER_BASE > TRANSFER_SIZE
	    || length > TRANSFER_SIZE - (linear - TRANSFER_BASE)) {
	Tcl_Panic("%s: %lu bytes at 0x%lx lie outside the transfer buffer",
		who, (unsigned long) length, linear);
    }
    return conventional + (linear - TRANSFER_BASE);
}

void
dosmemput(const void *from, size_t length, unsigned long linear)
{
    memcpy(Conventional(linear, length, "dosmemput"), from, length);
}

void
dosmemget(unsigned long linear, size_t length, void *to)
{
    memcpy(to, Conventional(linear, length, "dosmemget"), length);
}

/* ---------------------------------------------------------------------
 * Long and short names.
 * --------------------------------------------------------------------- */

/* Longest answer of the name call, with its zero byte. */
static const size_t MAX_PATH_BYTES = 261;

static int
IsShortChar(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
	    || (c != '\0' && strchr("!#$%&'()-@^_`{}~", c) != NULL);
}

static std::string
Upper(const std::string &name)
{
    std::string upper = name;

    for (char &c : upper) {
	if (c >= 'a' && c <= 'z') {
	    c = (char) (c - 'a' + 'A');
	}
    }
    return upper;
}

/* Whether an upper-cased name is a valid 8.3 name already. */

static bool
IsValidShortName(const std::string &name)
{
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = (dot == std::string::npos) ? "" : name.substr(dot + 1);

    if (name == "." || name == "..") {
	return true;
    }
    if (base.empty() || base.size() > 8 || ext.size() > 3
	    || (dot != std::string::npos && ext.empty())) {
	return false;
    }
    return std::all_of(base.begin(), base.end(), [](char c) {
		return IsShortChar((unsigned char) c) != 0; })
	    && std::all_of(ext.begin(), ext.end(), [](char c) {
		return IsShortChar((unsigned char) c) != 0; });
}

/*
 * The numbered alias of a long name: blanks and leading dots dropped,
 * the base without dots, other characters that a short name cannot hold
 * turned into "_", at most 8 characters with "~n" and 3 of extension.
 */

static std::string
NumberedAlias(const std::string &name, unsigned number)
{
    std::string s, base, ext, tail;
    size_t dot;

    for (char c : name) {
	if (c != ' ') {
	    s += c;
	}
    }
    s.erase(0, s.find_first_not_of('.') == std::string::npos ? s.size()
	    : s.find_first_not_of('.'));
    dot = s.rfind('.');
    for (size_t i = 0; i < s.size(); i++) {
	unsigned char c = (unsigned char) toupper((unsigned char) s[i]);
	char mapped = (c < 0x80 && IsShortChar(c)) ? (char) c : '_';

	if (dot != std::string::npos && i > dot) {
	    if (ext.size() < 3) {
		ext += mapped;
	    }
	} else if (c != '.') {
	    base += mapped;
	}
    }
    if (base.empty()) {
	base = "_";
    }
    tail = "~" + std::to_string(number);
    return base.substr(0, 8 - tail.size()) + tail
	    + (ext.empty() ? "" : "." + ext);
}

/*
 * The short name of one entry of a directory.  Entries that are valid
 * 8.3 names keep their upper-cased names; the others get numbered
 * aliases, the lowest free number first, in the sorted order of the
 * directory's names.
 */

static std::string
ShortNameIn(const std::string &dirPath, const std::string &name)
{
    std::vector<std::string> entries;
    std::set<std::string> taken;
    std::map<std::string, std::string> alias;
    DIR *dir;

    if (name == "." || name == "..") {
	return name;
    }
    dir = opendir(dirPath.c_str());
    if (dir != NULL) {
	struct dirent *entry;

	while ((entry = readdir(dir)) != NULL) {
	    if (strcmp(entry->d_name, ".") != 0
		    && strcmp(entry->d_name, "..") != 0) {
		entries.push_back(entry->d_name);
	    }
	}
	closedir(dir);
    }
    if (std::find(entries.begin(), entries.end(), name) == entries.end()) {
	entries.push_back(name);
    }
    std::sort(entries.begin(), entries.end());

    for (const std::string &e : entries) {
	std::string upper = Upper(e);

	if (IsValidShortName(upper) && taken.insert(upper).second) {
	    alias[e] = upper;
	}
    }
    for (const std::string &e : entries) {
	if (alias.count(e) != 0) {
	    continue;
	}
	for (unsigned n = 1; n < 1000000; n++) {
	    std::string candidate = NumberedAlias(e, n);

	    if (taken.insert(candidate).second) {
		alias[e] = candidate;
		break;
	    }
	}
    }
    return alias[name];
}

/*
 * The answer of the name call: the full path of an existing file, every
 * element in the long form (its own name) or the short form.  Returns
 * the DOS error code, 0 on success.
 */

static int
NameInForm(const char *name, int form, std::string *answerPtr)
{
    struct stat st;
    std::vector<std::string> elements;
    std::string path, answer, dir = "/";
    size_t pos = 0;

    if (lstat(name, &st) != 0) {
	switch (errno) {
	case ENOENT:
	    return 2;
	case EACCES:
	    return 5;
	default:
	    return 3;
	}
    }
    if (name[0] != '/') {
	char *cwd = getcwd(NULL, 0);

	if (cwd == NULL) {
	    return 3;
	}
	path = std::string(cwd) + "/";
	free(cwd);
    }
    path += name;

    /* The elements of the absolute path, with "." and ".." resolved. */
    while (pos <= path.size()) {
	size_t end = path.find('/', pos);
	std::string element = path.substr(pos,
		end == std::string::npos ? std::string::npos : end - pos);

	if (element == "..") {
	    if (!elements.empty()) {
		elements.pop_back();
	    }
	} else if (!element.empty() && element != ".") {
	    elements.push_back(element);
	}
	if (end == std::string::npos) {
	    break;
	}
	pos = end + 1;
    }

    for (const std::string &element : elements) {
	answer += "/";
	answer += (form == 1) ? ShortNameIn(dir, element) : element;
	dir += (dir == "/" ? "" : "/") + element;
    }
    if (answer.empty()) {
	answer = "/";
    }
    if (answer.size() + 1 > MAX_PATH_BYTES) {
	return 3;
    }
    *answerPtr = answer;
    return 0;
}

/* Reads a zero-ended string from conventional memory. */

static bool
ReadString(unsigned long linear, std::string *stringPtr)
{
    unsigned char *start = Conventional(linear, 0, "int21");
    size_t room = TRANSFER_SIZE - (size_t) (start - conventional);
    const void *zero = memchr(start, 0, room);

    if (zero == NULL) {
	return false;
    }
    stringPtr->assign((const char *) start,
	    (size_t) ((const unsigned char *) zero - start));
    return true;
}

static void
Fail(Registers *regs, int code)
{
    regs->ax = (unsigned short) code;
    regs->flags |= CARRY;
}

/*
 *----------------------------------------------------------------------
 *
 * int21 --
 *
 *	DOS interrupt 21h for the two functions the DOS additions call:
 *	7160h (a file's full name in its short or long form, read from and
 *	written to conventional memory) and 6601h (the active code page,
 *	from DOSPORT_CODEPAGE).
 *
 * Results:
 *	The answer in the registers; carry set and the DOS error code in AX
 *	on failure (function 1, "invalid function", for any other call).
 *
 * Side effects:
 *	7160h writes the answer into the transfer buffer.
 *
 *----------------------------------------------------------------------
 */

void
int21(Registers *regs)
{
    regs->flags &= (unsigned short) ~CARRY;
    switch (regs->ax) {
    case 0x7160: {
	int form = regs->cx & 0xFF;
	std::string name, answer;
	int code;

	if (form != 1 && form != 2) {
	    Fail(regs, 1);
	    return;
	}
	if (!ReadString(regs->ds * 16UL + regs->si, &name)) {
	    Fail(regs, 3);
	    return;
	}
	code = NameInForm(name.c_str(), form, &answer);
	if (code != 0) {
	    Fail(regs, code);
	    return;
	}
	dosmemput(answer.c_str(), answer.size() + 1, regs->es * 16UL + regs->di);
	return;
    }
    case 0x6601: {
	const char *setting = getenv("DOSPORT_CODEPAGE");
	char *end;
	long page;

	if (setting == NULL || *setting == '\0') {
	    Fail(regs, 1);
	    return;
	}
	page = strtol(setting, &end, 10);
	if (*end != '\0' || page < 1 || page > 65535) {
	    Fail(regs, 1);
	    return;
	}
	regs->bx = regs->dx = (unsigned short) page;
	return;
    }
    default:
	Fail(regs, 1);
	return;
    }
}

/* ---------------------------------------------------------------------
 * The command processor.
 * --------------------------------------------------------------------- */

/*
 *----------------------------------------------------------------------
 *
 * system --
 *
 *	Runs a command line with /bin/sh and waits for it.  Like the C
 *	library's system, the caller ignores SIGINT and SIGQUIT for the run;
 *	the command itself starts with every signal's default action, as a
 *	program started under DOS does (an action of the caller, such as an
 *	ignored SIGINT, must not pass to it: Ctrl-C is for the command).
 *
 * Results:
 *	The wait status of the shell, or -1 when it could not be started.
 *
 *----------------------------------------------------------------------
 */

int
system(const char *line)
{
    /*
     * The shell would take a line that begins with "-" or "+" for its own
     * options; the command processor runs any line as a command, so a
     * blank goes in front.
     */

    std::string command = std::string(" ") + line;
    const char *argv[] = {"sh", "-c", command.c_str(), NULL};
    struct sigaction ignore, savedInt, savedQuit;
    sigset_t childMask, savedMask, defaults;
    posix_spawnattr_t attributes;
    pid_t pid;
    int status = -1, error;

    memset(&ignore, 0, sizeof(ignore));
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInt);
    sigaction(SIGQUIT, &ignore, &savedQuit);
    sigemptyset(&childMask);
    sigaddset(&childMask, SIGCHLD);
    sigprocmask(SIG_BLOCK, &childMask, &savedMask);

    sigfillset(&defaults);
    sigdelset(&defaults, SIGKILL);
    sigdelset(&defaults, SIGSTOP);
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &savedMask);
    posix_spawnattr_setflags(&attributes,
	    POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    error = posix_spawn(&pid, "/bin/sh", NULL, &attributes,
	    (char *const *) argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (error == 0) {
	while (waitpid(pid, &status, 0) < 0) {
	    if (errno != EINTR) {
		status = -1;
		break;
	    }
	}
    }

    sigaction(SIGINT, &savedInt, NULL);
    sigaction(SIGQUIT, &savedQuit, NULL);
    sigprocmask(SIG_SETMASK, &savedMask, NULL);
    return status;
}

} // namespace dos
