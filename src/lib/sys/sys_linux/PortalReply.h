#pragma once

#include <string>

struct DBusMessage;

namespace sys
{

// Reads the desktop portal's answer to a file or folder chooser: the
// Response signal of its request, (u response, a{sv} results), whose
// "uris" hold the choice as file URIs. Every part is checked: a reply of
// another shape is a failure, never a guess.
class PortalReply
{
public:
	// 1 chosen (path set to the first URI's local path), 0 cancelled,
	// -1 failure (other response codes, bad shape, no usable URI).
	static int parse(DBusMessage* msg_ptr, std::string& path);

	// A "file://" URI with an empty or "localhost" host into its path,
	// escapes decoded. False for other schemes and hosts, bad escapes and
	// encoded NUL or '/' bytes, which name no file of this host.
	static bool decode_file_uri(std::string const& uri, std::string& path);

	// The marshalled bytes of a message, as a bus would deliver them.
	static int parse_bytes(char const* data_ptr, int len, std::string& path);
};

}  // namespace sys
