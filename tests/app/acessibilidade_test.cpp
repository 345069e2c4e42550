// Every input of every screen the menu opens has a name a screen reader can
// say: the label beside it, its own accessible name or its hint.
#include "ProgramaTest.h"

#include "frame/forms/NomesAcessiveis.h"
#include "frame/messages/Mensagens.h"
#include "purchasing/recebimento/UnitCompraRecebimento.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QSet>

TEST_F(ProgramaTest, TodaEntradaDeTodaTelaDoMenuTemNome)
{
    QStringList semNome;
    QSet<QString> vistas;
    int profundidade = 0;
    Dialogos::SetRoteiro([&](QDialog &d) {
        // a window a screen opens while it shows (a look-up, a choice) is
        // looked at too, and closed
        ++profundidade;
        if (profundidade <= 3) {
            d.show();
            QApplication::processEvents();
            const QString tela = d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className()) : d.objectName();
            if (!vistas.contains(tela)) {
                vistas << tela;
                for (QWidget *w : EntradasDaJanela(&d))
                    if (!w->isHidden() && NomeAcessivel(w).isEmpty())   // on every tab page
                        semNome << tela + u'.' + (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                             : w->objectName());
            }
        }
        d.reject();
        --profundidade;
    });
    int acoes = 0;
    for (const AcaoMenu &a : RegistroAcoes::instancia().todas()) {
        if (!a.executa)
            continue;
        ++acoes;
        try {
            a.executa();
        } catch (...) {
            // a screen refused for want of data is still a screen looked at
        }
        dados().Conecta();
    }
    EXPECT_GT(acoes, 50);
    EXPECT_GT(vistas.size(), 50) << "the screens the menu opened";
    EXPECT_TRUE(semNome.isEmpty()) << semNome.size() << " inputs without a name:\n" << semNome.join(u'\n').toStdString();
}

// The goods receipt is opened from its consult, not from the menu: the form,
// its F11 menu and the windows that menu opens.
TEST_F(ProgramaTest, RecebimentoEAsJanelasDoSeuF11TemNome)
{
    QStringList semNome;
    QSet<QString> vistas;
    const auto mede = [&](QWidget *janela) {
        const QString tela = janela->objectName();
        vistas << tela;
        for (QWidget *w : EntradasDaJanela(janela))
            if (!w->isHidden() && NomeAcessivel(w).isEmpty())
                semNome << tela + u'.' + w->objectName();
    };
    int profundidade = 0;
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (++profundidade <= 2) {
            d.show();
            QApplication::processEvents();
            mede(&d);
        }
        d.reject();
        --profundidade;
    });
    TFormCompraRecebimento f;
    f.show();
    QApplication::processEvents();
    mede(&f);
    EXPECT_FALSE(f.popupOp->accessibleName().isEmpty());
    QList<QMenu *> menus{f.popupOp};
    while (!menus.isEmpty()) {
        QMenu *m = menus.takeFirst();
        for (QAction *a : m->actions()) {
            EXPECT_FALSE(a->text().isEmpty());
            if (a->menu()) {
                EXPECT_FALSE(a->menu()->accessibleName().isEmpty()) << a->text().toStdString();
                menus << a->menu();
                continue;
            }
            try {
                a->trigger();
            } catch (...) {
            }
        }
    }
    EXPECT_TRUE(vistas.contains(QStringLiteral("FormCompraRecebimentoXML"))) << QStringList(vistas.values()).join(u',').toStdString();
    EXPECT_TRUE(vistas.contains(QStringLiteral("FormCompraRecebtoPedido"))) << QStringList(vistas.values()).join(u',').toStdString();
    EXPECT_TRUE(semNome.isEmpty()) << semNome.size() << " inputs without a name:\n" << semNome.join(u'\n').toStdString();
}
