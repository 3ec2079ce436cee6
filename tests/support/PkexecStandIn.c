/* Stands in for pkexec in the installer's end-to-end tests. A test copies it
 * into a folder of its own, owned by root with the set-user-ID bit and open
 * only to the test user's group, so that an ordinary user's installer really
 * gets administrator rights. Each start is one request for rights: a line
 * goes to the file named by PLX_RIGHTS_COUNT. PLX_RIGHTS_ANSWER=refuse makes
 * it answer as a refused password does (126). Otherwise it becomes root
 * fully, names the asking user in PKEXEC_UID as pkexec does, and runs the
 * program with its arguments in its own place. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <grp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
	const uid_t asker = getuid();
	const char* const count_path = getenv("PLX_RIGHTS_COUNT");
	if (count_path != NULL)
	{
		const int fd = open(count_path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
		if (fd >= 0)
		{
			char line [32];
			const int len = snprintf(line, sizeof(line), "%u\n", (unsigned) asker);
			if (write(fd, line, (size_t) len) != len)
			{
				close(fd);
				return 127;
			}
			close(fd);
		}
	}
	const char* const answer = getenv("PLX_RIGHTS_ANSWER");
	if (argc < 2 || argv [1][0] != '/' || (answer != NULL && strcmp(answer, "refuse") == 0))
	{
		return 126;
	}
	char uid_text [32];
	snprintf(uid_text, sizeof(uid_text), "%u", (unsigned) asker);
	if (setgroups(0, NULL) != 0 || setresgid(0, 0, 0) != 0 || setresuid(0, 0, 0) != 0
	||  setenv("PKEXEC_UID", uid_text, 1) != 0)
	{
		return 127;
	}
	execv(argv [1], argv + 1);
	return 127;
}
