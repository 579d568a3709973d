import QtQuick
import QtQuick.Controls
import Traminor as T

// The bottle book: wines with their stock in the list, the chosen wine's details, its
// analysis values as a block of figures, and its prices per price list.
T.CataloguePage {
    id: page
    required property T.TFlaschenbuch screen

    catalogue: screen
    panel: screen.MultiView1
    list: screen.sgflw
    heading: screen.caption
    subtitle: screen.lartnr.text
    fixedPitch: true
    iconName: "flaschenbuch"
    emptyText: "Noch keine Weine – Daten übertragen"
    chooseText: "Einen Wein aus der Liste wählen"
    listText: "Weine"
    onItemClicked: tag => screen.sgflwItemClick(tag)

    Grid {
        width: parent.width
        columns: 2
        columnSpacing: 16
        T.DetailValue {
            objectName: "lartnr"
            width: (parent.width - 16) / 2
            caption: page.screen.captions[0].text
            field: page.screen.lartnr
        }
        T.DetailValue {
            objectName: "lflgr"
            width: (parent.width - 16) / 2
            caption: page.screen.captions[1].text
            field: page.screen.lflgr
        }
    }
    T.DetailValue {
        objectName: "lbez"
        caption: page.screen.captions[2].text
        field: page.screen.lbez
        emphasis: true
    }
    // The analysis values.
    Rectangle {
        objectName: "analysis"
        width: parent.width
        height: analysis.height + 24
        color: page.style.tint
        radius: page.style.radius
        border.color: page.style.tintBorder
        Grid {
            id: analysis
            x: 12
            y: 12
            width: parent.width - 24
            columns: 2
            columnSpacing: 16
            rowSpacing: 10
            T.DetailValue {
                objectName: "lrechbez"
                width: (parent.width - 16) / 2
                caption: page.screen.captions[3].text
                field: page.screen.lrechbez
            }
            T.DetailValue {
                objectName: "Label6"
                width: (parent.width - 16) / 2
                caption: page.screen.captions[4].text
                field: page.screen.Label6
            }
            T.DetailValue {
                objectName: "Label4"
                width: (parent.width - 16) / 2
                caption: page.screen.captions[5].text
                field: page.screen.Label4
            }
            T.DetailValue {
                objectName: "Label8"
                width: (parent.width - 16) / 2
                caption: page.screen.captions[6].text
                field: page.screen.Label8
            }
        }
    }
    T.DetailValue {
        objectName: "lppfl"
        caption: page.screen.captions[7].text
        field: page.screen.lppfl
        money: true
    }
}
