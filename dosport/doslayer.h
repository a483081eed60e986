/*
 * doslayer.h --
 *
 *	A small DOS machine on Linux: the run-time library and DOS calls
 *	that the DOS additions make, answered as DOS would answer them.
 *	Files are the host's files; the DOS attribute bits live in the owner's
 *	write permission (read-only) and in an extended attribute (archive,
 *	hidden, system); drives and the code page come from environment
 *	variables read at every call (see README.md in this directory).
 *
 *	The names follow the run-time library's calls, inside namespace dos
 *	(a name with two leading underscores is not ours to define).
 */

#ifndef DOSLAYER_H
#define DOSLAYER_H

#include <stddef.h>

namespace dos {

/* DOS attribute bits of a file. */
const int READONLY = 0x01;
const int HIDDEN = 0x02;
const int SYSTEM = 0x04;
const int VOLUME = 0x08;
const int DIRECTORY = 0x10;
const int ARCHIVE = 0x20;

/* The extended attribute that holds the archive, hidden and system bits
 * as the letters A, H and S. */
extern const char ATTRIBUTE_XATTR[];

/*
 * _chmod: function 0 reads the attribute word of a file, function 1
 * writes it (read-only, archive, hidden and system; the directory and
 * volume bits cannot be set).  Returns the attribute word, or -1 with
 * errno set.
 */
int _chmod(const char *path, int function, int attributes = 0);

/* Non-zero when long file names are available for the name's drive:
 * always, unless the environment variable LFN is "n" or "N". */
int _use_lfn(const char *path);

/* The current drive (1 = A:). */
void _dos_getdrive(unsigned *drivePtr);
/* Selects a drive; reports the number of logical drives. */
void _dos_setdrive(unsigned drive, unsigned *countPtr);

/* Drive IOCTL functions. */
const int IOCTL_REMOVABLE = 0x4408;	/* Answers 0 removable, 1 fixed. */
const int IOCTL_DRIVE_MAP = 0x440E;	/* Answers 0 when the device has one
					 * letter, else its active drive. */

/* A drive IOCTL (drive 1 = A:): the answer, or -1 with errno set (ENODEV
 * for a drive that does not exist). */
int ioctl(unsigned drive, int function);

/* Registers of a DOS call; the carry flag reports failure. */
struct Registers {
    unsigned short ax, bx, cx, dx, si, di, ds, es;
    unsigned short flags;
};
const unsigned short CARRY = 0x0001;

/*
 * Interrupt 21h, as __dpmi_int and int86 call it.  Answered: 7160h (a
 * name in another form: CL 1 short, 2 long; DS:SI the name, ES:DI the
 * buffer of at least 261 bytes) and 6601h (BX and DX the code page).
 * Anything else fails with carry set and AX = 1 (invalid function).
 */
void int21(Registers *regs);

/* DOS error code (as left in AX) -> errno. */
int errnoFromDosError(int code);

/* The transfer buffer in conventional memory. */
const size_t TRANSFER_SIZE = 16384;
unsigned long transferBuffer(void);	/* Its linear address. */
unsigned short segmentOf(unsigned long linear);
unsigned short offsetOf(unsigned long linear);
/* Copies into and out of conventional memory (the transfer buffer only;
 * anything outside it is a panic). */
void dosmemput(const void *from, size_t length, unsigned long linear);
void dosmemget(unsigned long linear, size_t length, void *to);

/* The run-time library's system flag word; bit 0 means that the library
 * handles redirections itself.  It exists and changes nothing. */
const int SYSTEM_REDIRECT = 0x0001;
extern int system_flags;

/* Runs a command line with /bin/sh, the command with every signal's
 * default action; the shell's wait status. */
int system(const char *line);

} // namespace dos

#endif /* DOSLAYER_H */
