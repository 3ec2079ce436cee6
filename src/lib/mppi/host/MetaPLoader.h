#pragma once

#include "basic/LockFreeBuffer.h"
#include "basic/SettingClientInterface.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/BkgInterface.h"
#include "mppi/host/MetaPFilterProgChange.h"
#include "mppi/host/MetaPLoaderDspInterface.h"
#include "mppi/host/MetaPLoaderReqInterface.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

namespace mppi
{

// Loads a whole bank file (a meta patch) when a MIDI program change asks for
// it. The program map is built by a folder scan and kept in the settings
// under "prog_change_to_metapatch_file".
//
// Threads: the filter's requests run on the audio thread; scans, loads and
// settings on the main thread (background step). A request is one atomic
// slot; a loaded bank goes to the host adapter on the main thread, which
// owns the adapter's bank.
class MetaPLoader
:	public basic::SettingClientInterface
,	public BkgInterface
,	public MetaPLoaderDspInterface
,	public MetaPLoaderReqInterface
{
public:
	static constexpr const char* SETTINGS_KEY = "prog_change_to_metapatch_file";
	static constexpr int LOAD_PRIORITY = 125;

	typedef std::map<int, std::string> ProgMap;

	MetaPLoader();
	MetaPLoader(MetaPLoader const& other) = delete;
	MetaPLoader& operator=(MetaPLoader const& other) = delete;
	~MetaPLoader() override = default;

	// Before the filter is registered with the MIDI queue.
	void init(const std::string& ext);
	void restore() {}

	// Main thread. The bank's first program becomes current; the audio
	// thread takes the bank at its next block. A file that does not load
	// changes nothing.
	void load_metapatch(const char* path);
	ProgMap const& use_prog_map() const { return _prog_map; }

	int encode_map_key_content(basic::ConfKeyMulti& key) const;
	void decode_map_key_content(const basic::ConfKeyMulti& key);

	// basic::SettingClientInterface
	int save_settings(basic::ConfKeyMulti& parent) override;
	int load_settings(const basic::ConfKeyMulti& parent) override;
	// MetaPLoaderDspInterface
	MidiReceiverSyncInterface& use_midi_filter() override { return _filter; }
	// MetaPLoaderReqInterface
	void dir_scan_req(const std::string& folder) override;
	void load_metapatch_req(int program) override;

protected:
	// BkgInterface
	void do_process() override;
	// No scan and no program waits.
	bool do_is_idle() const override;
	DspInterface* do_get_dsp() const override { return _dsp_ptr; }
	void do_set_dsp(DspInterface& dsp) override { _dsp_ptr = &dsp; }

private:
	void process_scan_req();
	void process_prog_req();

	DspInterface* _dsp_ptr = nullptr;
	std::string _ext;
	MetaPFilterProgChange _filter;
	ProgMap _prog_map;
	std::atomic<int32_t> _req_prog { -1 };
	basic::LockFreeBuffer<std::string> _scan_req_buf;
};

}  // namespace mppi
