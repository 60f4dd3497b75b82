/*
 * The empty handler keeps the cell's combo box from opening any context menu.
 */
#include "widgets/Delegate.h"

void Delegate::contextMenuEvent(QContextMenuEvent*) {}
