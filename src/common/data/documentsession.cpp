/*
 * Guards the order of a session's calls: one successful open, saves only while open, one closing;
 * the concrete session's hooks do the work.
 */
#include "common/data/documentsession.h"

namespace data {

Outcome DocumentSession::open()
{
    if (state_ != State::New)
        return state_ == State::Open ? Outcome::done() : Outcome::givenUp();
    Outcome o = openDocument();
    if (o.isDone())
        state_ = State::Open;
    else
        closeDocument(false);  // whatever was claimed on the way ends
    if (!o.isDone())
        state_ = State::Closed;
    return o;
}

Outcome DocumentSession::save()
{
    if (state_ != State::Open)
        return Outcome::givenUp();
    Outcome o = saveDocument();
    if (o.isDone()) {
        saved_ = true;
        linesChanged_ = false;
    }
    return o;
}

void DocumentSession::close()
{
    if (state_ != State::Open)
        return;
    // Set before the hook runs, so a close() reached from inside it returns at once.
    state_ = State::Closed;
    closeDocument(saved_);
}

}  // namespace data
