/*
 * Connects the station's MapEvents to the main window's widgets. It adds the map click modes to
 * the toolbar and View menu as one exclusive group of actions, fills the NAV POS dock with a tree,
 * and shows popup menus and input dialogs when asked. The constructor registers this object with
 * MapEvents through setUi and the destructor clears it again, so callbacks such as
 * showWaypointMenu, askPlaceMarkName, navPosChanged and clickModeChanged reach this object only
 * while it lives. The main frame must be built first: the toolbar, the View menu and the
 * "toolBarMapViews" separator are found by object name, and the frame's NAV POS dock widget is
 * replaced. Menus raised at page coordinates are placed by scaling those coordinates with the
 * view's zoom.
 */
#include "ui/map_events_window.h"

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFormLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

#include "app/station.h"
#include "base/text_catalogue.h"
#include "map/map_events.h"
#include "map/ui/html_ctrl.h"
#include "map/ui/map_host.h"
#include "path/ui/edit_waypoint_dialog.h"
#include "ui/main_frame.h"

namespace tarsel {
namespace {

// Each tree item's value is stored under this role in column 0. Headings get none, so toInt reads
// 0 for them.
constexpr int kItemValueRole = Qt::UserRole;
// The translators' context of the texts the map events define.
constexpr const char* kMapTextContext = "tarsel::MapEvents";

// Built from a pointer and a length because the view need not be null-terminated.
QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A text of the map's own (its tools, the NAV POS tree's headings), marked
// where the map defines it and shown here in the edition's words.
QString mapText(std::string_view text) {
  // Looks the text up under kMapTextContext. It is copied to std::string to get a null-terminated
  // key.
  return QString::fromStdString(lookUpText(kMapTextContext, std::string(text).c_str()));
}

// Small drawn icons for the click modes: a pointer, a ruler, a path being
// drawn, a point pulled aside, a flag, a target.
QIcon clickModeIcon(int mode) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor path(0xff, 0x7f, 0x00), point(0xe0, 0x30, 0x2a), ink(0x20, 0x20, 0x20);
  // A mode with no case of its own, including the -1 passed for tools off the toolbar, draws the
  // target.
  switch (mode) {
    case kDragMode: {
      QPainterPath arrow;
      arrow.moveTo(4, 1.5);
      arrow.lineTo(4, 13);
      arrow.lineTo(7, 10);
      arrow.lineTo(9.5, 15);
      arrow.lineTo(11, 14.2);
      arrow.lineTo(8.7, 9.4);
      arrow.lineTo(12.5, 9.4);
      arrow.closeSubpath();
      p.fillPath(arrow, Qt::white);
      p.setPen(QPen(ink, 1));
      p.drawPath(arrow);
      break;
    }
    case kMeasureMode:
      p.setPen(QPen(ink, 1.2));
      p.drawLine(QPointF(1.5, 12), QPointF(14.5, 12));
      // Ticks stand at x = 2, 5, 8, 11 and 14. Odd x reach up to y = 8 and even x to 9.5, so long
      // and short ticks alternate.
      for (int x = 2; x <= 14; x += 3) p.drawLine(QPointF(x, 12), QPointF(x, x % 2 ? 8 : 9.5));
      p.setPen(QPen(path, 1.5, Qt::DashLine));
      p.drawLine(QPointF(2, 4), QPointF(14, 4));
      break;
    case kDrawPathMode:
      p.setPen(QPen(path, 1.5));
      p.drawPolyline(QPolygonF({QPointF(2, 13), QPointF(6, 5), QPointF(11, 9)}));
      p.setPen(QPen(path, 1.5, Qt::DotLine));
      p.drawLine(QPointF(11, 9), QPointF(14.5, 3));
      p.setPen(Qt::NoPen);
      p.setBrush(point);
      for (QPointF c : {QPointF(2, 13), QPointF(6, 5), QPointF(11, 9)}) p.drawEllipse(c, 1.8, 1.8);
      break;
    case kChangePathMode:
      p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
      p.drawPolyline(QPolygonF({QPointF(2, 13), QPointF(8, 11), QPointF(14, 13)}));
      p.setPen(QPen(path, 1.5));
      p.drawPolyline(QPolygonF({QPointF(2, 13), QPointF(8, 4), QPointF(14, 13)}));
      p.setPen(Qt::NoPen);
      p.setBrush(point);
      p.drawEllipse(QPointF(8, 4), 2.2, 2.2);
      break;
    case kFlagMode:
      p.setPen(QPen(ink, 1.3));
      p.drawLine(QPointF(4, 1.5), QPointF(4, 15));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x00, 0x50, 0xd0));
      p.drawPolygon(QPolygonF({QPointF(4.5, 2), QPointF(14, 5), QPointF(4.5, 8.5)}));
      break;
    default:
      p.setPen(QPen(point, 1.5));
      p.drawEllipse(QPointF(8, 8), 5, 5);
      p.drawLine(QPointF(8, 1), QPointF(8, 15));
      p.drawLine(QPointF(1, 8), QPointF(15, 8));
      break;
  }
  return QIcon(pixmap);
}

}  // namespace

// The frame is the QObject parent, so this object is deleted with the frame. The tools and tree
// are built before setUi, and navPosChanged fills the tree right away.
MapEventsWindow::MapEventsWindow(Station& station, CMainFrame& frame)
    : QObject(&frame), station_(station), frame_(frame) {
  MapEvents& events = station_.mapEvents();
  buildClickModeTools();
  buildNavPosBar();
  // The frame's undo and redo requests go straight to MapEvents.
  connect(&frame_, &CMainFrame::undoRequested, this, [&events] { events.undo(); });
  connect(&frame_, &CMainFrame::redoRequested, this, [&events] { events.redo(); });
  // The place search item is added only if the View menu is found.
  if (auto* view = frame_.findChild<QMenu*>("viewMenu")) {
    QAction* search = view->addAction(tr("Fly to e.g.,Hotels near JFK(&G)"), this, [&events] { events.placeSearch(); });
    search->setObjectName("placeSearch");
    setActionKey(search, "Fly to e.g.,Hotels near JFK(&G)");
  }
  events.setUi(this);
  navPosChanged();
}

MapEventsWindow::~MapEventsWindow() {
  // Clears the registration so MapEvents stops calling into this object once it is gone.
  station_.mapEvents().setUi(nullptr);
}

void MapEventsWindow::buildClickModeTools() {
  // The bar may be null, in which case toolbar tools go nowhere.
  QToolBar* bar = frame_.findChild<QToolBar*>("toolBar");
  // Positions 3 to 7 come before the map view tools' separator (position 8).
  QAction* before = nullptr;
  // The last action named "toolBarMapViews" wins. If none is found, before stays null and
  // insertAction appends at the end.
  if (bar)
    for (QAction* a : bar->actions())
      if (a->objectName() == "toolBarMapViews") before = a;
  QMenu* view = frame_.findChild<QMenu*>("viewMenu");
  if (view) view->addSeparator();

  // Exclusive: checking one mode unchecks the others. The group is owned by this object.
  modes_ = new QActionGroup(this);
  modes_->setExclusive(true);
  for (const ClickModeTool& tool : kClickModeTools) {
    // The tools' texts are the map's; they are shown translated and keyed by their own words.
    const QString text = mapText(tool.text);
    // Tools with toolbarPosition 0 pass -1 and get the default target icon.
    auto* action = new QAction(clickModeIcon(tool.toolbarPosition ? tool.mode : -1), text, modes_);
    setActionKey(action, tool.text);
    action->setCheckable(true);
    action->setData(tool.mode);
    // Only the tool at toolbar position 3 can start checked, and only when its mode is the current
    // one. Otherwise nothing is checked until clickModeChanged runs.
    action->setChecked(tool.mode == station_.mapEvents().clickMode() && tool.toolbarPosition == 3);
    // Uses triggered rather than toggled, so setChecked in clickModeChanged does not call back
    // into setClickMode.
    connect(action, &QAction::triggered, this, [this, mode = tool.mode] { station_.mapEvents().setClickMode(mode); });
    if (tool.toolbarPosition) {
      // The tooltip keeps its leading blanks; the button shows only the icon.
      action->setToolTip(text);
      // For example, the tool at position 3 becomes "clickMode3".
      action->setObjectName(QString("clickMode%1").arg(tool.toolbarPosition));
      if (bar) bar->insertAction(before, action);
    } else {
      // No place on the toolbar: the View menu holds them.
      action->setText(text);
      if (view) view->addAction(action);
    }
  }
}

void MapEventsWindow::buildNavPosBar() {
  tree_ = new QTreeWidget;
  tree_->setObjectName("navPosTree");
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  tree_->setMinimumWidth(180);
  // Only items with a positive value are activated; headings read 0 and are ignored.
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    const int value = item->data(0, kItemValueRole).toInt();
    if (value > 0) station_.mapEvents().activateNavPosItem(value);
  });
  connect(tree_, &QWidget::customContextMenuRequested, this, &MapEventsWindow::navPosMenu);
  QDockWidget* dock = frame_.navPosDock();
  // Replaces the dock's current widget. deleteLater removes the old one after control returns to
  // the event loop rather than at once.
  QWidget* old = dock->widget();
  dock->setWidget(tree_);
  if (old) old->deleteLater();
}

void MapEventsWindow::mapStarted() {
  // Without a view, this returns without setting mapSeen_, so a later call can still connect.
  // mapSeen_ makes the connection happen at most once.
  CHtmlCtrl* view = frame_.mapHost() ? frame_.mapHost()->view() : nullptr;
  if (!view || mapSeen_) return;
  mapSeen_ = true;
  // A new page starts in mode 0; the toolbar may show another.
  connect(view, &CHtmlCtrl::pageMessage, this, [this](const QString& text) {
    MapEvents& events = station_.mapEvents();
    // When a page-ready message arrives and the mode is not kDragMode, the current click mode is
    // sent again so the new page matches the toolbar.
    if (text.startsWith(qs(kPageReadyCode)) && events.clickMode() != kDragMode) events.setClickMode(events.clickMode());
  });
}

QMenu* MapEventsWindow::newMenu(const QString& title) {
  // Closes any earlier popup first, so at most one menu made here is open at a time.
  if (menu_) menu_->close();
  auto* menu = new QMenu(title, &frame_);
  menu->setObjectName(title);
  // Each menu deletes itself when closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu_ = menu;
  return menu;
}

void MapEventsWindow::popUpAtPage(QMenu* menu, double x, double y) {
  CHtmlCtrl* view = frame_.mapHost() ? frame_.mapHost()->view() : nullptr;
  // Without a view, the frame is used with a zoom of 1.
  QWidget* on = view ? static_cast<QWidget*>(view) : static_cast<QWidget*>(&frame_);
  // Page coordinates are scaled by the zoom: x = 100 at zoom 1.5 becomes 150 view pixels before
  // being mapped to global.
  const double zoom = view ? view->zoomFactor() : 1.0;
  menu->popup(on->mapToGlobal(QPointF(x * zoom, y * zoom)).toPoint());
}

void MapEventsWindow::showWaypointMenu(size_t index, double x, double y) {
  QMenu* menu = newMenu("wp");
  // index is captured by value for each of the three actions.
  menu->addAction(tr("Upload"), this, [this, index] { station_.uploadPathPoint(index); });
  menu->addAction(tr("Delete"), this, [this, index] { station_.mapEvents().deleteWaypoint(index); });
  menu->addAction(tr("Edit"), this, [this, index] { station_.mapEvents().editWaypoint(index); });
  popUpAtPage(menu, x, y);
}

void MapEventsWindow::openPathEditor() {
  frame_.openPathEditor();
}

bool MapEventsWindow::editWaypoint(size_t index) {
  // Modal; returns true only when the dialog is accepted.
  EditWaypointDialog dialog(station_.path(), index, station_.apVersion(), &frame_);
  return dialog.exec() == QDialog::Accepted;
}

void MapEventsWindow::showPlaceMarkMenu(std::string_view name, double x, double y) {
  QMenu* menu = newMenu("PlaceMark");
  // name is copied into a std::string because the view may not outlive the menu.
  menu->addAction(tr("Delete"), this, [this, name = std::string(name)] { station_.mapEvents().deletePlaceMark(name); });
  menu->addAction(tr("Edit"), this, [this, name = std::string(name)] { station_.mapEvents().editPlaceMark(name); });
  popUpAtPage(menu, x, y);
}

void MapEventsWindow::navPosMenu(const QPoint& at) {
  QTreeWidgetItem* item = tree_->itemAt(at);
  if (!item) return;
  const int value = item->data(0, kItemValueRole).toInt();
  // Only values at or above kFirstPlaceMarkItem get a Delete menu; headings (0) and lower values
  // get none.
  if (value < kFirstPlaceMarkItem) return;
  QMenu* menu = newMenu("Pos");
  menu->addAction(tr("Delete"), this, [this, value] { station_.mapEvents().deleteNavPosItem(value); });
  // The click position is in viewport coordinates, so it is mapped from the viewport.
  menu->popup(tree_->viewport()->mapToGlobal(at));
}

std::optional<std::string> MapEventsWindow::askPlaceMarkName(std::string_view name) {
  QInputDialog dialog(&frame_);
  dialog.setObjectName("placeMarkDialog");
  dialog.setWindowTitle(tr("PlaceMark"));
  dialog.setLabelText(tr("Name:"));
  dialog.setTextValue(qs(name));
  // Returns nullopt on cancel; an accepted empty text returns an empty string.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

std::optional<std::string> MapEventsWindow::askPlaceSearch() {
  QInputDialog dialog(&frame_);
  dialog.setObjectName("placeSearchDialog");
  dialog.setWindowTitle(tr("Fly to"));
  dialog.setLabelText(tr("e.g.,Hotels near JFK"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

std::optional<MapOffsetTexts> MapEventsWindow::askMapOffset(const MapOffsetTexts& shown) {
  QDialog dialog(&frame_);
  dialog.setObjectName("mapOffsetDialog");
  dialog.setWindowTitle(qs(kMapOffsetDialogTitle));
  // The layout, fields and buttons belong to the dialog, so their texts are read before the dialog
  // goes out of scope.
  auto* form = new QFormLayout(&dialog);
  auto* latitude = new QLineEdit(qs(shown.latitude));
  auto* longitude = new QLineEdit(qs(shown.longitude));
  latitude->setObjectName("latitudeOffset");
  longitude->setObjectName("longitudeOffset");
  form->addRow("纬度偏移", latitude);
  form->addRow("经度偏移", longitude);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The texts come back exactly as typed; parsing is left to the caller.
  return MapOffsetTexts{latitude->text().toStdString(), longitude->text().toStdString()};
}

void MapEventsWindow::showStatus(std::string_view text) {
  // With no timeout, the message stays until another one replaces it.
  frame_.statusBar()->showMessage(qs(text));
}

void MapEventsWindow::navPosChanged() {
  // The tree is rebuilt in full on every call: cleared, then the three headings are added in a
  // fixed order.
  const NavPosTree tree = station_.mapEvents().navPosTree();
  tree_->clear();
  auto add = [](QTreeWidgetItem* parent, const NavPosItem& item) {
    auto* node = new QTreeWidgetItem(parent, QStringList(QString::fromStdString(item.text)));
    node->setData(0, kItemValueRole, item.value);
  };
  auto* root = new QTreeWidgetItem(tree_, QStringList(mapText(kNavPosRootText)));
  for (const NavPosItem& item : tree.fixed) add(root, item);
  auto* flags = new QTreeWidgetItem(tree_, QStringList(mapText(kFlagViewText)));
  for (const NavPosItem& item : tree.placeMarks) add(flags, item);
  auto* history = new QTreeWidgetItem(tree_, QStringList(mapText(kHistoryLocationText)));
  for (const NavPosItem& item : tree.addresses) add(history, item);
  // Every heading starts expanded.
  tree_->expandAll();
}

void MapEventsWindow::clickModeChanged(int mode) {
  for (QAction* action : modes_->actions())
    if (action->data().toInt() == mode) return action->setChecked(true);
}

}  // namespace tarsel
