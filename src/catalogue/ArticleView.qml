import QtQuick
import QtQuick.Controls
import Traminor as T

// The article master: the articles that are no wine in the list, the chosen article's
// details and its prices per price list.
T.CataloguePage {
    id: page
    required property T.ArticleScreen screen

    catalogue: screen
    panel: screen.sidePanel
    list: screen.articleList
    heading: screen.caption
    // The heading names the article once one is chosen.
    subtitle: screen.headingLabel.text === screen.caption ? "" : screen.headingLabel.text
    iconName: "artikelstamm"
    emptyText: "Noch keine Artikel – Daten übertragen"
    chooseText: "Einen Artikel aus der Liste wählen"
    listText: "Artikel"
    onItemClicked: tag => screen.articleListItemClicked(tag)

    T.DetailValue {
        objectName: "articleNumberLabel"
        caption: page.screen.captions[0].text
        field: page.screen.articleNumberLabel
    }
    T.DetailValue {
        objectName: "descriptionLabel"
        caption: page.screen.captions[1].text
        field: page.screen.descriptionLabel
        emphasis: true
    }
    // Price, VAT and cost price side by side where there is room, one below the
    // other on a phone.
    Rectangle {
        objectName: "figures"
        width: parent.width
        height: figures.height + 24
        color: page.style.tint
        radius: page.style.radius
        border.color: page.style.tintBorder
        Grid {
            id: figures
            readonly property int across: width >= 420 ? 3 : 1
            x: 12
            y: 12
            width: parent.width - 24
            columns: across
            columnSpacing: 16
            rowSpacing: 10
            T.DetailValue {
                objectName: "priceLabel"
                width: (parent.width - (figures.across - 1) * 16) / figures.across
                caption: page.screen.captions[2].text
                field: page.screen.priceLabel
                money: true
            }
            T.DetailValue {
                objectName: "vatLabel"
                width: (parent.width - (figures.across - 1) * 16) / figures.across
                caption: page.screen.captions[3].text
                field: page.screen.vatLabel
            }
            T.DetailValue {
                objectName: "costPriceLabel"
                width: (parent.width - (figures.across - 1) * 16) / figures.across
                caption: page.screen.captions[4].text
                field: page.screen.costPriceLabel
                money: true
            }
        }
    }
}
