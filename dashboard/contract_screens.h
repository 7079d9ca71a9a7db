#pragma once

class QWidget;

namespace dashboard {

class DashboardListScreen;
template <class Spec>
class DashboardListBloc;
struct ContractListSpec;
struct CheckInListSpec;

// The contract list over `bloc`: a card's header and signature open the customer, its
// people their profiles, its links the files (web addresses only; any other is refused
// with a toast).
DashboardListScreen* makeContractList(DashboardListBloc<ContractListSpec>* bloc, QWidget* parent);
// The staff check-in log over `bloc`: a row's picture opens the picture.
DashboardListScreen* makeCheckInList(DashboardListBloc<CheckInListSpec>* bloc, QWidget* parent);

// Both as full pages over the holders of the scope above `context`, pushed with the
// slide to the left.
void openContractList(QWidget* context);
void openCheckInList(QWidget* context);

}  // namespace dashboard
