// Every input of every screen the menu opens has a name a screen reader can
// say: the label beside it, its own accessible name or its hint.
#include "ProgramaTest.h"

#include "app/Configuracoes.h"
#include "fiscal/UnitFisco_NfCon.h"
#include "fiscal/UnitFisco_NfReg.h"
#include "sales/wholesale/UnitAt_PedFechto.h"
#include "frame/app/UnitConfig.h"
#include "frame/config/RegistroConfig.h"
#include "frame/forms/NomesAcessiveis.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "purchasing/recebimento/UnitCompraRecebimento.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QSet>

namespace {

// Every interface of the accessibility tree under `raiz`, as a screen reader
// walks it from the window.
void arvore(QAccessibleInterface *raiz, QList<QAccessibleInterface *> &todas, int nivel = 0)
{
    if (!raiz || nivel > 40)
        return;
    todas << raiz;
    for (int i = 0; i < raiz->childCount(); ++i)
        arvore(raiz->child(i), todas, nivel + 1);
}

// The inputs of a shown window that have no name.
QStringList semNome(QWidget &janela)
{
    janela.show();
    QApplication::processEvents();
    QStringList r;
    for (QWidget *w : EntradasDaJanela(&janela))
        if (!w->isHidden() && NomeAcessivel(w).isEmpty())
            r << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return r;
}

} // namespace

TEST_F(ProgramaTest, TodaEntradaDeTodaTelaDoMenuTemNome)
{
    QStringList semNome, foraDaArvore;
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
                // the option menus its buttons open are in its accessibility tree
                QList<QAccessibleInterface *> todas;
                arvore(QAccessible::queryAccessibleInterface(&d), todas);
                QSet<QObject *> naArvore;
                for (QAccessibleInterface *i : todas)
                    naArvore << i->object();
                for (QMenu *m : d.findChildren<QMenu *>(Qt::FindDirectChildrenOnly)) {
                    bool temAcao = false;
                    for (const QAction *a : m->actions())
                        temAcao = temAcao || (a->isVisible() && !a->isSeparator());
                    if (temAcao && !naArvore.contains(m))
                        foraDaArvore << tela + u'.' + (m->objectName().isEmpty() ? QStringLiteral("QMenu") : m->objectName());
                }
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
    EXPECT_TRUE(foraDaArvore.isEmpty()) << foraDaArvore.size() << " menus outside the accessibility tree:\n"
                                        << foraDaArvore.join(u'\n').toStdString();
}

// The settings form names each input by its caption, also a folder or file
// row whose browse button sits beside the input, and never by its key.
TEST_F(ProgramaTest, EntradasDasConfiguracoesTemALegendaPorNome)
{
    RegistraConfiguracoesDoPrograma();
    SessaoAtual().codUsuario = 1;
    TFormConfig f;
    f.show();
    QApplication::processEvents();
    int pastas = 0;
    for (const ItemConfig &i : RegistroConfig::instancia().itens()) {
        if (i.tipo == TipoConfig::Chave)
            continue;
        QWidget *w = f.Controle(QStringLiteral("cfg") + i.chave);
        ASSERT_NE(w, nullptr) << i.chave.toStdString();
        const auto limpa = [](QString t) {
            t = t.remove(u'&').simplified();
            while (t.endsWith(u':') || (t.endsWith(u'.') && !t.endsWith(QLatin1String("..."))))
                t.chop(1);
            return t.trimmed().toStdString();
        };
        EXPECT_EQ(limpa(NomeAcessivel(w)), limpa(i.legenda)) << i.chave.toStdString();
        pastas += i.tipo == TipoConfig::Pasta || i.tipo == TipoConfig::Arquivo;
    }
    EXPECT_GT(pastas, 5);
}

// A combo box is named by its label, not by the item it shows; the options
// of the NF-e list are in the window's accessibility tree, under the button
// that opens them, each with its name.
TEST_F(ProgramaTest, OpcoesDaNFeEstaoNaArvoreDeAcessibilidade)
{
    TFormFisco_NfCon f;
    f.show();
    QApplication::processEvents();
    auto *posicao = f.findChild<QComboBox *>(QStringLiteral("boxPosicao"));
    ASSERT_NE(posicao, nullptr);
    EXPECT_EQ(NomeAcessivel(posicao), QStringLiteral("Posição"));

    QList<QAccessibleInterface *> todas;
    arvore(QAccessible::queryAccessibleInterface(&f), todas);
    QAccessibleInterface *opcoes = nullptr;
    for (QAccessibleInterface *i : todas)
        if (i->role() == QAccessible::PopupMenu && i->text(QAccessible::Name) == QStringLiteral("Opções da nota fiscal"))
            opcoes = i;
    ASSERT_NE(opcoes, nullptr) << "the options menu is not in the tree";
    ASSERT_NE(opcoes->object(), nullptr);
    EXPECT_EQ(opcoes->object()->objectName(), QStringLiteral("popupOp"));
    int itens = 0;
    for (int i = 0; i < opcoes->childCount(); ++i) {
        QAccessibleInterface *item = opcoes->child(i);
        ASSERT_NE(item, nullptr);
        if (item->role() == QAccessible::Separator)
            continue;
        ++itens;
        EXPECT_FALSE(item->text(QAccessible::Name).trimmed().isEmpty()) << i;
    }
    EXPECT_GE(itens, 5);
    // the button that opens it says so
    QAccessibleInterface *botao = QAccessible::queryAccessibleInterface(f.findChild<QWidget *>(QStringLiteral("mUnimake")));
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->role(), QAccessible::Button);
    EXPECT_TRUE(botao->state().hasPopup);
    EXPECT_EQ(botao->text(QAccessible::Name), QStringLiteral("Opções para emissão da NF-e..."));
}

// Screens other screens open (the note register from the notes list, the
// order's closing from the order), which the menu walk does not reach.
TEST_F(ProgramaTest, TelasAbertasPorOutrasTemNomeEmCadaEntrada)
{
    {
        TFormFisco_NfReg f;
        EXPECT_EQ(semNome(f).join(u' ').toStdString(), "") << "Nota Fiscal";
    }
    {
        TFormAt_PedFechto f;
        EXPECT_EQ(semNome(f).join(u' ').toStdString(), "") << "Finalização do Pedido";
    }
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
