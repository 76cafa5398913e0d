/*
 * Turns lists of texts into Python warnings of two categories made when the module is imported.
 * The categories sit in two file-wide pointers that AddWarningCategories must set first, since
 * PyErr_WarnEx takes a null category for RuntimeWarning. Both public warning functions go through
 * Warn, which needs the GIL.
 */
#include "notes.h"

namespace py = pybind11;

namespace vexal::python {
namespace {

// Owned by the module from its import on.
PyObject* noteCategory = nullptr;
PyObject* dataFileCategory = nullptr;

// Stack level 1 is the Python line that called the extension, as C++ has no Python frame. A text
// that the filter makes an error ends the loop, so later ones are not told.
void Warn(PyObject* category, const std::vector<std::string>& texts) {
  for (const std::string& text : texts)
    if (PyErr_WarnEx(category, text.c_str(), 1) != 0) throw py::error_already_set();
}

}  // namespace

void AddWarningCategories(py::module_& module) {
  noteCategory = PyErr_NewExceptionWithDoc(
      "vexal.VexalNote",
      "How an input was read where that may surprise (a symbol in another letter case read as the element,\n"
      "mass fractions read as weight percent, a decimal count where a hydrate was likely meant): the notes\n"
      "that vexal-cli prints on standard error.",
      PyExc_UserWarning, nullptr);
  if (noteCategory == nullptr) throw py::error_already_set();
  // add_object takes a reference of its own, so the pointer kept here stays valid even if a script
  // deletes the attribute.
  module.add_object("VexalNote", py::handle(noteCategory));
  dataFileCategory = PyErr_NewExceptionWithDoc(
      "vexal.DataFileWarning",
      "A data file, or a line of it, that was passed over when a program folder was read (a method's\n"
      "file, EMPMAC.DAT, LITMAC.DAT), naming the file, the line and why.",
      PyExc_UserWarning, nullptr);
  if (dataFileCategory == nullptr) throw py::error_already_set();
  module.add_object("DataFileWarning", py::handle(dataFileCategory));
}

void WarnOf(const std::vector<std::string>& notes) { Warn(noteCategory, notes); }

void WarnOfDataFiles(const std::vector<std::string>& problems) { Warn(dataFileCategory, problems); }

}  // namespace vexal::python
