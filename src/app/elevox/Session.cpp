/*
 * Serves requests on descriptors 0 and 1 until the stream ends. run checks the channel once, then
 * takes a whole request from the reader, runs it, gives the resulting items to the home's owner
 * and sends one status byte. It receives more bytes only when the reader holds no whole request,
 * so requests that arrive together are answered in order.
 */
#include "elevox/Session.h"

#include "elevox/Elevox.h"
#include "elevox/HomeOwner.h"
#include "elevox/RequestReader.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace elevox
{

int Session::run(HomeOwner const& owner) noexcept
{
	if (! is_parent_channel())
	{
		return -1;
	}
	// run is noexcept, so a throwing new would end the process; this form yields null and a return
	// of -1.
	std::unique_ptr<RequestReader> reader_uptr(new (std::nothrow) RequestReader);
	if (! reader_uptr)
	{
		return -1;
	}
	for (;;)
	{
		char const* field_arr [RequestReader::MAX_FIELDS] = {};
		int nbr_fields = 0;
		const RequestReader::Result res = reader_uptr->next(field_arr, nbr_fields);
		if (res == RequestReader::Result_BROKEN)
		{
			return -1;
		}
		if (res == RequestReader::Result_REQUEST)
		{
			const int ret = Elevox::run_command(nbr_fields, field_arr, owner);
			// Ownership is dealt with before the answer goes out, so the peer reads a 0 only after
			// that step.
			if (ret == 0 && nbr_fields >= 2
			&&  (std::strcmp(field_arr [0], "mkdir") == 0 || std::strcmp(field_arr [0], "move") == 0))
			{
				owner.give(field_arr [1]);
			}
			else if (ret == 0 && nbr_fields >= 3 && std::strcmp(field_arr [0], "exchange") == 0)
			{
				owner.give(field_arr [1]);
				owner.give(field_arr [2]);
			}
			if (! send_answer((ret == 0) ? 0 : 255))
			{
				return -1;
			}
			continue;
		}
		size_t space = 0;
		char* const dst_ptr = reader_uptr->use_space(space);
		// space is not 0 here, as a full buffer has already returned Result_BROKEN. A return of 0
		// therefore means the end of the stream; an unfinished request left in the buffer is not
		// run.
		const ssize_t len = ::recv(0, dst_ptr, space, 0);
		if (len == 0)
		{
			return 0;
		}
		if (len < 0)
		{
			if (errno == EINTR)
			{
				continue;
			}
			return -1;
		}
		reader_uptr->commit(size_t(len));
	}
}

bool Session::is_parent_channel() noexcept
{
	struct stat in_st {};
	struct stat out_st {};
	// Equal inode and device mean that both descriptors refer to the same socket.
	if (::fstat(0, &in_st) != 0 || ::fstat(1, &out_st) != 0 || ! S_ISSOCK(in_st.st_mode)
	||  in_st.st_ino != out_st.st_ino || in_st.st_dev != out_st.st_dev)
	{
		return false;
	}
	int type = 0;
	socklen_t type_len = sizeof(type);
	struct ucred peer {};
	socklen_t peer_len = sizeof(peer);
	if (::getsockopt(0, SOL_SOCKET, SO_TYPE, &type, &type_len) != 0 || type != SOCK_STREAM
	||  ::getsockopt(0, SOL_SOCKET, SO_PEERCRED, &peer, &peer_len) != 0)
	{
		return false;
	}
	// pkexec becomes the helper in the same process, so the parent is the
	// installer that made the socket pair.
	return peer.pid == ::getppid();
}

bool Session::send_answer(unsigned char status) noexcept
{
	for (;;)
	{
		// With MSG_NOSIGNAL, a peer that has gone gives an error here instead of a SIGPIPE that
		// would kill the process.
		const ssize_t len = ::send(1, &status, 1, MSG_NOSIGNAL);
		if (len == 1)
		{
			return true;
		}
		if (len < 0 && errno == EINTR)
		{
			continue;
		}
		return false;
	}
}

}  // namespace elevox
