#pragma once
// The test office with the book over it: the store the day screen, the
// reports and the journal work on, loading and saving in the office folder.
// Apart from TestOffice because only the tests of book/ and the layers above
// link the store.
#include "book/store/store.h"
#include "support/appt_builder.h"
#include "support/test_office.h"

namespace rixtest {

class TestBook : public TestOffice {
 public:
  using TestOffice::TestOffice;

  book::Store store{tk, run, dir};
};

}  // namespace rixtest
