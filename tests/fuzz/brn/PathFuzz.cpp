#include "fuzz/FuzzFile.h"
#include "fuzz/Targets.h"

#include "brn/sys/FilesystemSpec.h"
#include "brn/sys/ResourceLoader.h"
#include "brn/txt/unicode/String.h"
#include "brn/txt/utf8/Codec8.h"
#include "brn/txt/utf8/conv_fnc.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using brn::sys::FilesystemSpec;
using brn::sys::ResourceLoader;

namespace plx_fuzz
{

namespace
{

char const SECRET_0[] = "outside the resources";
char const BOOTSTRAP_0[] = "brn.log(\"hello\");\n";

// <scratch>/app/Resources with a script and a pack, and a file beside the
// Resources folder that no name may reach.
ResourceLoader const& use_loader()
{
	static std::unique_ptr<ResourceLoader> loader_uptr;
	if (! loader_uptr)
	{
		namespace fs = std::filesystem;
		const std::string app = scratch_path("app");
		fs::create_directories(app + "/Resources/packs");
		std::ofstream(app + "/Resources/bootstrap.js", std::ios::binary) << BOOTSTRAP_0;
		std::ofstream(app + "/Resources/packs/one.pack", std::ios::binary) << "pack";
		std::ofstream(app + "/secret", std::ios::binary) << SECRET_0;
		loader_uptr = std::make_unique<ResourceLoader>(app + "/Resources");
	}
	return *loader_uptr;
}

// Any bytes as a resource name: only files inside the Resources folder load.
void run_resource_name(uint8_t const* data_ptr, size_t len)
{
	const std::string name(reinterpret_cast<char const*>(data_ptr), len);
	std::vector<unsigned char> data;
	if (use_loader().load(data, name))
	{
		require(std::string(data.begin(), data.end()) != SECRET_0, "resource: nothing outside the folder loads");
	}
}

std::vector<Bytes> make_resource_seeds()
{
	return { to_bytes("bootstrap.js"), to_bytes("packs/one.pack"), to_bytes("packs/../bootstrap.js"), to_bytes("../secret") };
}

bool is_delimiter(char c)
{
	return FilesystemSpec::use_instance().is_dir_delimiter(wchar_t(static_cast<unsigned char>(c)));
}

// Any bytes as a path: refused and left as it was, or given back without
// "." or ".." components.
void run_simplify_path(uint8_t const* data_ptr, size_t len)
{
	const std::string before(reinterpret_cast<char const*>(data_ptr), len);
	std::string path = before;
	if (FilesystemSpec::use_instance().simplify_path(path) != 0)
	{
		require(path == before, "path: a refused path is left as it was");
		return;
	}
	size_t start = 0;
	for (size_t pos = 0; pos <= path.size(); ++pos)
	{
		if (pos == path.size() || is_delimiter(path[pos]))
		{
			const std::string comp = path.substr(start, pos - start);
			require(comp != "." && comp != "..", "path: no dot components left");
			start = pos + 1;
		}
	}
}

std::vector<Bytes> make_path_seeds()
{
	return { to_bytes("/a/b/../c/./d"), to_bytes("a/../../b"), to_bytes("/../a"), to_bytes("./x//y/.."), to_bytes("") };
}

// Any bytes as UTF-8 text: the characters appended are those the codec
// decodes from the text's start, up to its first bad sequence.
void run_utf8_to_unicode(uint8_t const* data_ptr, size_t len)
{
	const std::string text(reinterpret_cast<char const*>(data_ptr), len);
	brn::txt::unicode::String dst;
	dst.push_back(0x41);
	const int ret = brn::txt::unicode::conv_utf8_to_unicode(dst, text.c_str());
	require(! dst.empty() && dst[0] == 0x41, "utf8: what was there is kept");
	require(dst.size() <= 1 + std::char_traits<char>::length(text.c_str()), "utf8: no more characters than bytes");
	char const* ptr = text.c_str();
	for (size_t k = 1; k < dst.size(); ++k)
	{
		brn::txt::unicode::Char c = 0;
		int seq_len = 0;
		require(brn::txt::utf8::Codec8::decode_char(c, ptr, seq_len) == 0 && c == dst[k], "utf8: the codec's characters");
		ptr += seq_len;
	}
	require(ret != 0 || *ptr == '\0', "utf8: a good text is read whole");
}

std::vector<Bytes> make_utf8_seeds()
{
	std::string text;
	for (long c : { 0x41L, 0xE9L, 0x20ACL, 0x1F600L, 0x10FFFFL })
	{
		brn::txt::utf8::Codec8::encode_char(text, c);
	}
	return { to_bytes(text.data(), text.size()), to_bytes("plain") };
}

}  // namespace

Target const resource_name { "resource_name", &run_resource_name, &make_resource_seeds };
Target const simplify_path { "simplify_path", &run_simplify_path, &make_path_seeds };
Target const utf8_to_unicode { "utf8_to_unicode", &run_utf8_to_unicode, &make_utf8_seeds };

}  // namespace plx_fuzz
