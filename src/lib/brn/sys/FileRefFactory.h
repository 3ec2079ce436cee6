#pragma once

#include "brn/sys/FileRef.h"
#include "brn/sys/FileRefSPtr.h"

#include <string>

namespace brn::sys
{

class FsRef;

// Makes shared file references; an empty pointer means failure.
//
// Special folders come from one table of (domain, folder type) pairs, the
// numbers of the Mac folder lookup, mapped onto this system's folders (XDG
// variables, HOME, TMPDIR and BRANTEL_SHARED_ROOT for the shared Library root).
// Missing folders are created.
class FileRefFactory
{
public:
	enum Path : int
	{
		Path_SYSTEM_ROOT = 0,
		Path_WORKING_DIR,
		Path_CUR_APPLICATION,
		Path_USER_DOCUMENTS,
		Path_USER_DESKTOP,
		Path_USER_LOG,
		Path_USER_PREFERENCES,
		Path_USER_CACHE,
		Path_FONTS,
		Path_COMMON_PREFERENCES,

		Path_NBR_ELT
	};

	enum Domain
	{
		Domain_SYSTEM = -32766,
		Domain_LOCAL = -32765,
		Domain_USER = -32763
	};

	// Four-character folder types, first character in the highest byte.
	enum FolderType : unsigned int
	{
		FolderType_ROOT = 0x726F6F74,          // 'root'
		FolderType_APPLICATIONS = 0x61707073,  // 'apps'
		FolderType_APP_SUPPORT = 0x61737570,   // 'asup'
		FolderType_SHARED_DATA = 0x73646174,   // 'sdat'
		FolderType_PREFERENCES = 0x70726566,   // 'pref'
		FolderType_FONTS = 0x666F6E74,         // 'font'
		FolderType_TEMPORARY = 0x74656D70,     // 'temp'
		FolderType_CACHE = 0x63616368,         // 'cach'
		FolderType_LOGS = 0x6C6F6773,          // 'logs'
		FolderType_DESKTOP = 0x6465736B,       // 'desk'
		FolderType_DOCUMENTS = 0x646F6373,     // 'docs'
		FolderType_TRASH = 0x74727368,         // 'trsh'
		FolderType_LIBRARY = 0x646C6962,       // 'dlib'
		FolderType_VST = 0x76737432            // 'vst2': plug-in folder of this system
	};

	static FileRefSPtr from_fsref(FsRef const& ref);
	static FileRefSPtr from_file_url(std::string const& url);
	static FileRefSPtr from_utf8_path(std::string const& path);
	static FileRefSPtr from_folder_type(int domain, unsigned int folder_type);
	// The same, with the file services' code of a lookup that failed in err
	// (0 on success).
	static FileRefSPtr from_folder_type(int domain, unsigned int folder_type, int& err);
	// The path of a special folder, without making it (to tell the user
	// what would be written where); false when the table has none.
	static bool get_folder_path(int domain, unsigned int folder_type, std::string& path);

	static FileRefSPtr get_system_root();
	static FileRefSPtr get_applications();
	static FileRefSPtr get_shared_app_data();
	static FileRefSPtr get_shared_user_datas();
	static FileRefSPtr get_common_preferences();
	static FileRefSPtr get_fonts();
	static FileRefSPtr get_temporary();
	static FileRefSPtr get_user_cache();
	static FileRefSPtr get_user_preferences();
	static FileRefSPtr get_user_log();
	static FileRefSPtr get_user_desktop();
	static FileRefSPtr get_user_documents();

	static FileRefSPtr get_working_dir();
	static FileRefSPtr get_cur_application();
	static FileRefSPtr get_path(Path which);

	static FileRefSPtr load(FileRef::AliasData const& data);

	FileRefFactory() = delete;
};

}  // namespace brn::sys
