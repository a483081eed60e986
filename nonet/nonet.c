/*
 * nonet.c --
 *
 *	plainshell's socket layer: the BSD socket and resolver calls that the
 *	interpreter's socket code makes, under their own names, each failing
 *	at once with a fixed error.  Defined in the program, they are the ones
 *	the interpreter's library calls.  The interpreter keeps its socket
 *	command; every socket it tries to open fails:
 *
 *	client, or server with -myaddr	"couldn't open socket: host is
 *					unreachable"
 *	server without -myaddr		"couldn't open socket: bad file
 *					number"
 *
 *	Written in C so that the definitions match the system's declarations
 *	exactly.  No state, nothing kept.
 */

#undef _FORTIFY_SOURCE		/* recv must be a plain function here. */

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

int
socket(int domain, int type, int protocol)
{
    errno = EBADF;
    return -1;
}

int
bind(int fd, const struct sockaddr *addr, socklen_t length)
{
    errno = EBADF;
    return -1;
}

int
listen(int fd, int backlog)
{
    errno = EBADF;
    return -1;
}

int
accept(int fd, struct sockaddr *addr, socklen_t *lengthPtr)
{
    errno = EBADF;
    return -1;
}

int
connect(int fd, const struct sockaddr *addr, socklen_t length)
{
    errno = ECONNREFUSED;
    return -1;
}

/*
 * The interpreter asks this of every descriptor it wraps in a channel
 * (exec, open |command): ENOBUFS makes it a plain file channel.
 */

int
getsockname(int fd, struct sockaddr *addr, socklen_t *lengthPtr)
{
    errno = ENOBUFS;
    return -1;
}

int
getpeername(int fd, struct sockaddr *addr, socklen_t *lengthPtr)
{
    errno = EBADF;
    return -1;
}

int
getsockopt(int fd, int level, int name, void *value, socklen_t *lengthPtr)
{
    errno = EBADF;
    return -1;
}

int
setsockopt(int fd, int level, int name, const void *value, socklen_t length)
{
    errno = EBADF;
    return -1;
}

ssize_t
recv(int fd, void *buffer, size_t length, int flags)
{
    errno = ECONNREFUSED;
    return -1;
}

ssize_t
send(int fd, const void *buffer, size_t length, int flags)
{
    errno = ECONNREFUSED;
    return -1;
}

/* Every text is refused, dotted numbers too. */

in_addr_t
inet_addr(const char *text)
{
    return INADDR_NONE;
}

char *
inet_ntoa(struct in_addr address)
{
    return NULL;
}

struct hostent *
gethostbyname(const char *name)
{
    return NULL;
}

struct hostent *
gethostbyaddr(const void *address, socklen_t length, int type)
{
    return NULL;
}

struct servent *
getservbyname(const char *name, const char *protocol)
{
    return NULL;
}

/*
 * The reentrant forms of the host look-ups, which this interpreter uses
 * in their place, find nothing either.
 */

int
gethostbyname_r(const char *name, struct hostent *entry, char *buffer,
	size_t length, struct hostent **resultPtr, int *errorPtr)
{
    *resultPtr = NULL;
    *errorPtr = HOST_NOT_FOUND;
    return ENOENT;
}

int
gethostbyaddr_r(const void *address, socklen_t addressLength, int type,
	struct hostent *entry, char *buffer, size_t length,
	struct hostent **resultPtr, int *errorPtr)
{
    *resultPtr = NULL;
    *errorPtr = HOST_NOT_FOUND;
    return ENOENT;
}

/*
 * This interpreter resolves every address with getaddrinfo.  A name (or
 * number) is unreachable, as the look-up above would leave it; no name at
 * all (a server without -myaddr) needs no look-up and gets the wildcard
 * address, so that the socket call itself fails, as it does without this
 * resolver.
 */

struct PassiveEntry {
    struct addrinfo info;
    struct sockaddr_in address;
};

int
getaddrinfo(const char *node, const char *service,
	const struct addrinfo *hints, struct addrinfo **resultPtr)
{
    struct PassiveEntry *entryPtr;

    if (node != NULL) {
	errno = EHOSTUNREACH;
	return EAI_SYSTEM;
    }
    entryPtr = calloc(1, sizeof(struct PassiveEntry));
    if (entryPtr == NULL) {
	return EAI_MEMORY;
    }
    entryPtr->address.sin_family = AF_INET;
    entryPtr->address.sin_addr.s_addr = htonl(INADDR_ANY);
    entryPtr->address.sin_port =
	    htons((unsigned short) (service ? atoi(service) : 0));
    entryPtr->info.ai_family = AF_INET;
    entryPtr->info.ai_socktype = hints ? hints->ai_socktype : SOCK_STREAM;
    entryPtr->info.ai_protocol = hints ? hints->ai_protocol : 0;
    entryPtr->info.ai_addrlen = sizeof(struct sockaddr_in);
    entryPtr->info.ai_addr = (struct sockaddr *) &entryPtr->address;
    *resultPtr = &entryPtr->info;
    return 0;
}

void
freeaddrinfo(struct addrinfo *list)
{
    /* Only the entries made above come back here, one block each. */
    while (list != NULL) {
	struct addrinfo *next = list->ai_next;

	free(list);
	list = next;
    }
}

int
getnameinfo(const struct sockaddr *addr, socklen_t addrLength, char *host,
	socklen_t hostLength, char *serv, socklen_t servLength, int flags)
{
    return EAI_FAIL;
}
