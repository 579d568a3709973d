import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// Customer screen: the list of all customers beside the card (landscape) or in a
// drawer over it (portrait), and the card with its call, text, mail and route buttons.
Page {
    id: page
    required property T.CustomerScreen screen

    readonly property T.Style style: T.Style {}
    readonly property bool docked: screen.sidePanel.docked
    // The drawer may show: portrait, and this screen open and in front.
    readonly property bool open: !docked && visible && screen.shown
    readonly property bool wide: width >= style.wideWidth
    // The customer on the card; a card that found no row shows nothing.
    readonly property int cardId: screen.cardId
    readonly property bool hasCustomer: screen.hasCustomer
    readonly property bool noCustomers: screen.customerCount === 0

    background: Rectangle { color: page.style.page }

    header: T.HeaderBar {
        onTapped: page.screen.HeaderClick()
        accessibleName: "Kundenliste neu laden"
        RowLayout {
            anchors.fill: parent
            spacing: 0
            T.HeaderButton {
                objectName: "listButton"
                visible: !page.docked
                iconName: "menu"
                accessibleName: "Kundenliste"
                onClicked: page.screen.sidePanel.ShowMaster()
            }
            T.HeaderTitle {
                objectName: "header"
                text: page.screen.Header.text
                Layout.leftMargin: page.docked ? 16 : 4
            }
            T.HeaderButton {
                objectName: "newOrderButton"
                iconName: "auftraege"
                accessibleName: "Neuer Auftrag"
                enabled: page.hasCustomer
                onClicked: page.screen.newOrder()
            }
            T.HeaderButton {
                objectName: "newCustomerButton"
                iconName: "new-customer"
                accessibleName: "Neuer Kunde"
                onClicked: page.screen.newCustomer()
            }
            T.HeaderButton {
                objectName: "editButton"
                iconName: "edit"
                accessibleName: "Kunde bearbeiten"
                enabled: page.hasCustomer
                onClicked: page.screen.editCustomer()
            }
            T.HeaderButton {
                iconName: "close"
                accessibleName: "Schließen"
                onClicked: page.screen.closeScreen()
            }
        }
    }

    // The side list; one instance lives either in the docked panel or in the drawer.
    Component {
        id: customerList
        Rectangle {
            color: page.style.surface
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                T.SearchField {
                    objectName: "search"
                    box: page.screen.customerList.searchBox
                    Layout.fillWidth: true
                    Layout.preferredHeight: page.screen.customerList.searchBox.height
                    onEntered: page.screen.customerList.searchBox.Enter()
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    ListView {
                        id: list
                        objectName: "customerList"
                        anchors.fill: parent
                        model: page.screen.customerList.items
                        clip: true
                        reuseItems: true
                        // Rows are cheap to build when they scroll in. Rows built ahead in
                        // the background are asked for by position, and a search that
                        // shortens the list while one is pending leaves the view
                        // cancelling a row that is gone.
                        cacheBuffer: 0
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollIndicator.vertical: ScrollIndicator {}
                        delegate: Rectangle {
                            id: row
                            required property int index
                            required property string text
                            required property string detail
                            required property int tag
                            readonly property bool current: tag === page.cardId && page.hasCustomer
                            objectName: "customer" + index
                            Accessible.role: Accessible.ListItem
                            Accessible.name: row.detail.length > 0 ? row.text + ", " + row.detail : row.text
                            Accessible.selected: row.current
                            Accessible.onPressAction: page.screen.customerListItemClicked(row.tag)
                            width: ListView.view.width
                            height: page.screen.customerList.itemHeight
                            color: tap.pressed ? page.style.tintPressed
                                 : current ? page.style.selected
                                 : index % 2 === 0 ? page.style.surface : page.style.tint
                            Rectangle {
                                visible: row.current
                                width: 4
                                color: page.style.primary
                                anchors.left: parent.left
                                anchors.top: parent.top
                                anchors.bottom: parent.bottom
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.leftMargin: 16
                                anchors.rightMargin: 12
                                Label {
                                    width: parent.width
                                    text: row.text
                                    color: page.style.text
                                    font.pixelSize: 16
                                    font.bold: row.current
                                    elide: Text.ElideRight
                                }
                                Label {
                                    width: parent.width
                                    visible: row.detail.length > 0
                                    text: row.detail
                                    font.pixelSize: 13
                                    color: page.style.secondaryText
                                    elide: Text.ElideRight
                                }
                            }
                            MouseArea {
                                id: tap
                                anchors.fill: parent
                                onClicked: page.screen.customerListItemClicked(row.tag)
                            }
                        }
                    }
                    Label {
                        objectName: "noHits"
                        visible: list.count === 0 && page.screen.customerList.searchBox.text.length > 0
                        text: "Keine Treffer"
                        color: page.style.secondaryText
                        font.pixelSize: 16
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: parent.top
                        anchors.topMargin: 32
                    }
                }
            }
        }
    }

    Rectangle {
        id: dockedPanel
        visible: page.docked
        width: visible ? Math.min(360, page.width * 0.4) : 0
        color: page.style.surface
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        Loader {
            anchors.fill: parent
            anchors.rightMargin: 1
            active: page.docked
            sourceComponent: customerList
        }
        Rectangle {
            width: 1
            color: page.style.divider
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
        }
    }

    // Portrait: the list slides over the card. The drawer follows the side panel's
    // state while this screen is the one in front.
    Drawer {
        id: drawer
        objectName: "drawer"
        // A popup carries no Accessible of its own: its name goes on the item a screen
        // reader enters, the one that holds its content.
        Binding {
            target: drawer.contentItem.parent
            property: "Accessible.name"
            value: "Kundenliste"
        }
        width: Math.min(360, page.width * 0.85)
        height: page.Window.height
        topPadding: 0
        bottomPadding: 0
        background: Rectangle { color: page.style.surface }
        interactive: page.open
        visible: page.open && page.screen.sidePanel.opened
        onOpened: page.screen.sidePanel.ShowMaster()
        // Only a close by the user puts the list away; one that follows the layout or
        // another screen in front leaves the state as it is.
        onClosed: if (page.open) page.screen.sidePanel.HideMaster()
        Loader {
            anchors.fill: parent
            active: !page.docked
            sourceComponent: customerList
        }
    }

    // A value of the card in the size the settings ask for.
    component Value: Label {
        property T.Label field
        text: field ? field.text : ""
        color: page.style.text
        font.pointSize: field && field.fontSize > 0 ? field.fontSize : 12
        elide: Text.ElideRight
        Layout.fillWidth: true
    }
    // A caption above its value, the value's actions to the right of both.
    component Field: RowLayout {
        property alias caption: captionLabel.text
        default property alias content: valueColumn.data
        property alias actions: actionRow.data
        spacing: 0
        Layout.fillWidth: true
        ColumnLayout {
            id: valueColumn
            spacing: 1
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            T.Caption { id: captionLabel; Layout.fillWidth: true }
        }
        RowLayout {
            id: actionRow
            spacing: 0
            Layout.alignment: Qt.AlignVCenter
        }
    }
    // A figure of the block: caption left, value right-aligned.
    component Figure: RowLayout {
        property alias caption: figureCaption.text
        property alias value: figureValue.text
        property alias valueName: figureValue.objectName
        spacing: 12
        Layout.fillWidth: true
        T.Caption {
            id: figureCaption
            font.pixelSize: 14
            Layout.fillWidth: true
        }
        Label {
            id: figureValue
            color: page.style.text
            font.pointSize: page.screen.salesThisYearLabel.fontSize > 0 ? page.screen.salesThisYearLabel.fontSize : 12
            horizontalAlignment: Text.AlignRight
        }
    }

    Flickable {
        id: card
        objectName: "card"
        anchors.left: dockedPanel.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: cardContent.implicitHeight + 2 * page.style.margin
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: cardContent
            x: page.style.margin
            y: page.style.margin
            width: card.width - 2 * page.style.margin
            spacing: 12

            T.EmptyState {
                objectName: "emptyState"
                visible: page.noCustomers
                iconName: "kunden"
                text: "Noch keine Kunden – Daten übertragen"
                actionText: "Daten übertragen"
                actionIcon: "uebertragen"
                onAction: page.screen.OpenDataTransfer()
                Layout.fillWidth: true
                Layout.topMargin: 48
            }

            Label {
                objectName: "nameLabel"
                visible: page.hasCustomer
                text: page.screen.nameLabel.text
                color: page.style.text
                font.pointSize: (page.screen.nameLabel.fontSize > 0 ? page.screen.nameLabel.fontSize : 12) + 4
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            T.Note {
                objectName: "remarksMemo"
                visible: page.hasCustomer && page.screen.remarksMemo.visible
                caption: page.screen.captions[13].text
                text: page.screen.remarksMemo.text
                textPointSize: page.screen.remarksMemo.fontSize > 0 ? page.screen.remarksMemo.fontSize : 12
            }

            GridLayout {
                visible: page.hasCustomer
                columns: page.wide ? 2 : 1
                columnSpacing: 32
                rowSpacing: 16
                Layout.fillWidth: true

                // Contact: numbers, mail, address with the route, route description.
                ColumnLayout {
                    spacing: 8
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    Field {
                        caption: page.screen.captions[0].text
                        Value { field: page.screen.phoneLabel }
                        actions: [
                            T.LinkButton {
                                objectName: "dialTel"
                                iconName: "call"
                                accessibleName: "Anrufen: " + page.screen.captions[0].text
                                value: page.screen.phoneLabel.text
                                onClicked: page.screen.dialPhone()
                            }
                        ]
                    }
                    Field {
                        caption: page.screen.captions[1].text
                        Value { field: page.screen.phone2Label }
                        actions: [
                            T.LinkButton {
                                objectName: "dialTel2"
                                iconName: "call"
                                accessibleName: "Anrufen: " + page.screen.captions[1].text
                                value: page.screen.phone2Label.text
                                onClicked: page.screen.dialPhone2()
                            }
                        ]
                    }
                    Field {
                        caption: page.screen.captions[2].text
                        Value { field: page.screen.mobileLabel }
                        actions: [
                            T.LinkButton {
                                objectName: "dialMobile"
                                iconName: "call"
                                accessibleName: "Anrufen: " + page.screen.captions[2].text
                                value: page.screen.mobileLabel.text
                                onClicked: page.screen.dialMobile()
                            },
                            T.LinkButton {
                                objectName: "textMobile"
                                iconName: "sms"
                                accessibleName: "SMS senden"
                                value: page.screen.mobileLabel.text
                                onClicked: page.screen.textMobile()
                            }
                        ]
                    }
                    Field {
                        caption: page.screen.captions[3].text
                        Value { field: page.screen.emailLabel }
                        actions: [
                            T.LinkButton {
                                objectName: "mail"
                                iconName: "mail"
                                accessibleName: "E-Mail schreiben"
                                value: page.screen.emailLabel.text
                                onClicked: page.screen.sendMail()
                            }
                        ]
                    }
                    Field {
                        caption: page.screen.captions[4].text
                        ColumnLayout {
                            spacing: 0
                            Layout.fillWidth: true
                            Value { field: page.screen.streetLabel }
                            Value { field: page.screen.townLabel }
                        }
                        actions: [
                            T.LinkButton {
                                objectName: "route"
                                iconName: "route"
                                accessibleName: "Route"
                                value: page.screen.townLabel.text + page.screen.streetLabel.text
                                onClicked: page.screen.showRoute()
                            }
                        ]
                    }
                    T.Caption {
                        // No heading over a route description that is not there.
                        visible: page.screen.directionsMemo.visible
                        text: page.screen.captions[14].text
                    }
                    Label {
                        objectName: "directionsMemo"
                        visible: page.screen.directionsMemo.visible
                        text: page.screen.directionsMemo.text
                        color: page.style.text
                        font.pointSize: page.screen.directionsMemo.fontSize > 0 ? page.screen.directionsMemo.fontSize : 12
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }

                // Status and figures.
                ColumnLayout {
                    spacing: 8
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    Field {
                        caption: page.screen.captions[5].text
                        Value { field: page.screen.selectionLabel }
                    }
                    Field {
                        caption: page.screen.captions[6].text
                        Value { field: page.screen.customerStatusLabel }
                    }
                    Field {
                        caption: page.screen.captions[12].text
                        Value { field: page.screen.tourCodeLabel }
                    }
                    Rectangle {
                        objectName: "figures"
                        color: page.style.tint
                        radius: page.style.radius
                        border.color: page.style.tintBorder
                        implicitHeight: figures.implicitHeight + 24
                        Layout.fillWidth: true
                        Layout.maximumWidth: 420
                        Layout.topMargin: 4
                        ColumnLayout {
                            id: figures
                            anchors.fill: parent
                            anchors.margins: 12
                            spacing: 6
                            Figure {
                                caption: page.screen.captions[7].text
                                value: page.style.money(page.screen.salesThisYearLabel.text)
                                valueName: "salesThisYearLabel"
                            }
                            Figure {
                                caption: page.screen.captions[8].text
                                value: page.style.money(page.screen.salesLastYearLabel.text)
                                valueName: "salesLastYearLabel"
                            }
                            Figure {
                                caption: page.screen.captions[9].text
                                value: page.style.money(page.screen.salesTwoYearsAgoLabel.text)
                                valueName: "salesTwoYearsAgoLabel"
                            }
                            Figure {
                                caption: page.screen.captions[10].text
                                value: page.style.money(page.screen.cashSalesLabel.text)
                                valueName: "cashSalesLabel"
                            }
                            Figure {
                                caption: page.screen.captions[11].text
                                value: page.style.percent(page.screen.discountLabel.text)
                                valueName: "discountLabel"
                            }
                        }
                    }
                }
            }
        }
    }

    footer: Rectangle {
        visible: page.hasCustomer
        implicitHeight: 64
        color: page.style.tint
        Rectangle {
            width: parent.width
            height: 1
            color: page.style.tintBorder
        }
        T.ActionButton {
            objectName: "historyButton"
            kind: "text"
            text: page.screen.historyButton.text
            iconName: "history"
            anchors.centerIn: parent
            onClicked: page.screen.showHistory()
        }
    }
}
