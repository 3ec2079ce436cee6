/* Loaded into the installer by LD_PRELOAD in its end-to-end tests: an X
 * server that takes the process's first connection and refuses every later
 * one, as a busy server, one that restarts, or one at its client limit
 * does. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>

typedef struct _XDisplay Display;

Display* XOpenDisplay(char const* name)
{
	static int nbr_opened;
	Display* (*const real)(char const*) = (Display* (*)(char const*)) dlsym(RTLD_NEXT, "XOpenDisplay");
	if (real == NULL || __atomic_add_fetch(&nbr_opened, 1, __ATOMIC_SEQ_CST) > 1)
	{
		return NULL;
	}
	return real(name);
}
