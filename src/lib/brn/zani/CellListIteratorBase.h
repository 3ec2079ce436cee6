#pragma once

namespace brn::zani
{

// Position in a CellList: the cell that holds the record, or the list's
// sentinel for the end.
template <class R, class C>
class CellListIteratorBase
{
public:
	CellListIteratorBase() = default;
	explicit CellListIteratorBase(C* cell_ptr) : _cell_ptr(cell_ptr) {}
	virtual ~CellListIteratorBase() = default;

	R& operator*() const { return *static_cast<R*>(_cell_ptr->use_storage()); }
	R* operator->() const { return static_cast<R*>(_cell_ptr->use_storage()); }
	CellListIteratorBase& operator++() { _cell_ptr = _cell_ptr->get_child(); return *this; }
	CellListIteratorBase& operator--() { _cell_ptr = _cell_ptr->get_prev(); return *this; }
	bool operator==(CellListIteratorBase const& other) const { return _cell_ptr == other._cell_ptr; }
	bool operator!=(CellListIteratorBase const& other) const { return _cell_ptr != other._cell_ptr; }

	C* get_cell() const { return _cell_ptr; }

private:
	C* _cell_ptr = nullptr;
};

}  // namespace brn::zani
