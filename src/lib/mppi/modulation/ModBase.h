#pragma once

#include <atomic>
#include <string>

namespace mppi
{

// Common part of modulation sources, destinations and channels: a label and a
// number unique among them, given at construction.
class ModBase
{
public:
	ModBase();
	explicit ModBase(std::string const& name);
	ModBase(ModBase const& other) = delete;
	ModBase& operator=(ModBase const& other) = delete;
	virtual ~ModBase() = default;

	void set_name(std::string const& name) { _name = name; }
	std::string const& get_name() const { return _name; }
	int get_id() const { return _id; }

	// The first id given is 1.
	static int generate_id();

private:
	// Objects are made on the DSP and the editor threads alike.
	static std::atomic<int> _next_id;

	std::string _name;
	int _id;
};

}  // namespace mppi
