/*
 * Maps the show and hide events to a visibility flag of true or false, each copied from the
 * current state, which starts out visible.
 */
#include "core/presentation/blocs/size_height_bloc.h"

namespace core {

SizeHeightBloc::SizeHeightBloc(QObject* parent)
    : Bloc(SizeHeightState{}, foundation::EventHandling::Concurrent, parent) {
    on(&SizeHeightBloc::_onShow);
    on(&SizeHeightBloc::_onHide);
}

void SizeHeightBloc::_onShow(ShowSizeHeightEvent) { emit(state().copyWith(true)); }

void SizeHeightBloc::_onHide(HideSizeHeightEvent) { emit(state().copyWith(false)); }

}  // namespace core

#include "moc_size_height_bloc.cpp"
