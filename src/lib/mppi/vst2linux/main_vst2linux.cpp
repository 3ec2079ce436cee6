/*
 * Prepares the process before a plug-in instance is made. It opens the log and the shared
 * services, then climbs from the shared object's path to the bundle and accepts it only if the
 * identifier in its Info.plist is the expected one. The accepted paths go both to the caller and
 * to the VarMac singleton. Services come first, because the bundle search logs its outcome.
 */
#include "mppi/vst2linux/main_vst2linux.h"

#include "brn/sys/FileRef.h"
#include "brn/sys/FileRefFactory.h"
#include "brn/sys/FileRefOp.h"
#include "brn/sys/TimerFine.h"
#include "brn/util/LogMgr.h"
#include "brn/util/SingletonBase.h"
#include "brn/zlog/LogMgr.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/host/PluginInfo.h"
#include "mppi/vst2linux/HostOpcode.h"
#include "sys/VarMac.h"
#include "sys/sys_linux/ResourceManager.h"

#include <dlfcn.h>

#include <cstdio>
#include <vector>

namespace mppi
{
namespace vst2_main
{

namespace
{

typedef brn::zlog::Debugger Dbg;

// A null reference becomes an empty path instead of being dereferenced.
std::string path_of(brn::sys::FileRefSPtr const& ref)
{
	return ref ? ref->to_utf8_path() : std::string();
}

}  // namespace

std::string make_bundle_id()
{
	// find_bundle compares this text exactly, so a change here needs the same change in each
	// bundle's Info.plist.
	return "com.Brantel." + PluginInfo::use_instance().plugin_name() + ".Macho.Vst";
}

intptr_t ask_host_version(vst2::HostCallback audio_master)
{
	// A missing callback answers 0, the value for which create_aeffect makes no instance.
	if (audio_master == nullptr)
	{
		return 0;
	}
	return audio_master(nullptr, vst2::HostOpcode_VERSION, 0, 0, nullptr, 0.0f);
}

// A log file that cannot be opened is no reason to stop.
void open_services()
{
	PluginInfo const& info = PluginInfo::use_instance();
	const std::string log_path = path_of(brn::sys::FileRefFactory::get_user_log())
		+ "/Brantel " + info.plugin_name() + " VST.log.txt";
	brn::util::SingletonBase<brn::sys::TimerFine>::use_instance();
	brn::util::LogMgr::use_instance().open_file(log_path.c_str());
	brn::zlog::LogMgr::create_as_util(brn::zlog::LogMgr::Config());
	sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
}

bool find_bundle(std::string const& so_path, BundlePaths& paths)
{
	using brn::sys::FileRefOp;
	brn::sys::FileRefSPtr bundle;
	brn::sys::FileRefSPtr folder;
	if (! so_path.empty())
	{
		brn::sys::FileRefSPtr so = brn::sys::FileRefFactory::from_utf8_path(so_path);
		// Three steps up: /p/Foo.vst/Contents/x86_64-linux/Foo.so leads to /p/Foo.vst.
		bundle = so ? FileRefOp::up(so, 3) : brn::sys::FileRefSPtr();
	}
	// An unreadable or incomplete Info.plist gives an empty identifier, which never matches, so it
	// is rejected like a foreign one.
	if (bundle && read_bundle_id(bundle->to_utf8_path()) != make_bundle_id())
	{
		bundle = brn::sys::FileRefSPtr();
	}
	if (bundle)
	{
		folder = FileRefOp::up(bundle);
	}
	// All failures meet here, before paths or VarMac is touched.
	if (! bundle || ! folder)
	{
		BRN_ZLOG(Dbg::Level_PANIC, "Bundle path search failed !");
		return false;
	}
	paths._bundle_path = bundle->to_utf8_path();
	paths._plugin_dir = folder->to_utf8_path();
	// Shared presets replace only the directory, and do so before VarMac is set, so that it and
	// the caller hold the same value. The bundle path stays.
	if (PluginInfo::use_instance().is_preset_shared())
	{
		BRN_ZLOG(Dbg::Level_INFO, "***shared presets activated***");
		paths._plugin_dir = path_of(brn::sys::FileRefFactory::from_folder_type(
			brn::sys::FileRefFactory::Domain_LOCAL, brn::sys::FileRefFactory::FolderType_LIBRARY));
	}
	sys::VarMac& var = sys::VarMac::use_instance();
	var.set_plugin_path(paths._bundle_path);
	var.set_plugin_dir(paths._plugin_dir);
	BRN_ZLOG(Dbg::Level_INFO, "Plugin path = %1%", paths._bundle_path.c_str());
	BRN_ZLOG(Dbg::Level_INFO, "Plugin dir = %1%", paths._plugin_dir.c_str());
	return true;
}

std::string read_bundle_id(std::string const& bundle_path)
{
	const std::string path = bundle_path + "/Contents/Info.plist";
	FILE* f_ptr = std::fopen(path.c_str(), "rb");
	if (f_ptr == nullptr)
	{
		return std::string();
	}
	std::vector<char> buf(static_cast<size_t>(MAX_INFO_SIZE));
	// A longer file is cut at the buffer's size, so a key beyond it counts as absent. The text is
	// built from len, not from a closing zero.
	const size_t len = std::fread(buf.data(), 1, buf.size(), f_ptr);
	std::fclose(f_ptr);
	return find_bundle_id(std::string(buf.data(), len));
}

// The first <string> after the CFBundleIdentifier key, with only blanks
// between them.
std::string find_bundle_id(std::string const& plist)
{
	// This is a plain text search, not an XML parse: the key must be spelled exactly like this,
	// without blanks or attributes inside the tag.
	static const std::string key = "<key>CFBundleIdentifier</key>";
	static const std::string beg = "<string>";
	static const std::string end = "</string>";
	const size_t key_pos = plist.find(key);
	if (key_pos == std::string::npos)
	{
		return std::string();
	}
	size_t pos = key_pos + key.size();
	while (pos < plist.size() && (plist[pos] == ' ' || plist[pos] == '\t' || plist[pos] == '\n' || plist[pos] == '\r'))
	{
		++pos;
	}
	// pos is at most plist.size(), which compare accepts; a text that ends right after the key
	// simply differs.
	if (plist.compare(pos, beg.size(), beg) != 0)
	{
		return std::string();
	}
	pos += beg.size();
	const size_t end_pos = plist.find(end, pos);
	if (end_pos == std::string::npos)
	{
		return std::string();
	}
	// Blanks inside the string element are kept and would make the comparison in find_bundle fail.
	return plist.substr(pos, end_pos - pos);
}

std::string find_own_object_path(void const* addr_ptr)
{
	Dl_info info {};
	// dladdr answers 0 when no loaded object contains the address.
	if (::dladdr(addr_ptr, &info) == 0 || info.dli_fname == nullptr)
	{
		return std::string();
	}
	return info.dli_fname;
}

}  // namespace vst2_main
}  // namespace mppi
