// Every screen the menu opens, given input no one should type (letters in
// numbers, impossible dates, quotes and control characters in texts) and
// its confirming buttons pressed: it answers with a message in Portuguese,
// never with a statement's failure, and the program goes on.
#include "ProgramaTest.h"

#include "frame/controls/Edits.h"
#include "frame/dataforms/FormReg.h"
#include "frame/forms/FormPadrao.h"
#include "frame/messages/Mensagens.h"
#include "frame/db/Sql.h"
#include "frame/db/ErroBanco.h"
#include <QSqlDatabase>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>

namespace {

// Rows of every table: whether a press wrote anything.
int linhas()
{
    int n = 0;
    for (const QString &t : Dados().dbConnect().tables()) {
        TQuery q;
        if (SQL_Consulta(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\"").arg(t), &q) > 0) n += q.FieldByName(QStringLiteral("n")).AsInteger();
    }
    return n;
}

// Types into every input as a person would (key by key, so that masks,
// validators and the edits' own key filters apply): letters and signs in
// numbers, an impossible date, quotes, a tab and accents in texts.
void preencheMal(QDialog &d)
{
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    for (QLineEdit *e : d.findChildren<QLineEdit *>()) {
        if (e->isReadOnly() || !e->isEnabled() || !e->isVisibleTo(&d) || e->window() != &d || !d.isVisible())
            continue;
        QString texto = QStringLiteral("x'\"; --%\u00e7\u00e3 9");
        if (qobject_cast<TEditNum *>(e))
            texto = QStringLiteral("-9a9,99.9");
        else if (qobject_cast<TEditDate *>(e))
            texto = QStringLiteral("31020000");
        e->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (!e->hasFocus())
            continue;   // its window went away (a refusal closed it)
        e->selectAll();
        e->del();
        for (const QChar c : texto) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &k);
        }
    }
}

} // namespace

TEST_F(ProgramaTest, EntradaInvalidaEmCadaTelaDoMenuDaUmaMensagemEmPortugues)
{
    static const QRegularExpression confirma(QStringLiteral("^(btnOK|btnOk|btnF7|btnConfirmar|btnConfirma|btnGravar|btnSalvar|"
                                                            "btnIncluir|btnProcessar|btnPesquisar|btnFiltrar|btnExecutar)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression estranha(QStringLiteral("instrução SQL|\\b(error|failed|invalid|cannot|syntax|"
                                                            "unable|unknown|QSQL|QPSQL)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    mensagens.respostaPadrao = true;   // "Dados OK?": yes, to reach the checks after it
    QStringList falhas;
    QSet<QString> vistas;
    int profundidade = 0;
    QString atual;
    Dialogos::SetRoteiro([&](QDialog &d) {
        ++profundidade;
        struct Volta { int &p; ~Volta() { --p; } } volta{profundidade};
        const QString tela = d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className()) : d.objectName();
        if (profundidade == 1 && !vistas.contains(tela)) {
            vistas << tela;
            d.show();
            QApplication::processEvents();
            auto *f = qobject_cast<TFormPadrao *>(&d);
            // a register: a new record first
            if (auto *r = qobject_cast<TFormReg *>(&d)) {
                try {
                    r->mF5Click();
                } catch (const EAbort &) {
                }
            }
            preencheMal(d);
            for (QAbstractButton *b : d.findChildren<QAbstractButton *>()) {
                if (!confirma.match(b->objectName()).hasMatch() || !b->isEnabled() || !b->isVisibleTo(&d))
                    continue;
                atual = tela + u'.' + b->objectName();
                mensagens.limpa();
                if (f)
                    f->ConfirmaControleAtivo();   // as the press of the mouse does
                const int antes = linhas();
                try {
                    b->click();
                    QApplication::processEvents();
                } catch (const EAbort &) {
                    // refused with its message shown: the program's event loop goes on
                } catch (const std::exception &e) {
                    falhas << atual + QStringLiteral(" (exceção): ") + MensagemParaUsuario(e);
                }
                const QStringList textos = mensagens.textos();
                // what was refused as typed wrong is not saved
                if (textos.contains(QStringLiteral("Data inválida.")) && linhas() != antes)
                    falhas << atual + QStringLiteral(" gravou depois de \"Data inválida.\": ") + textos.join(u'|');
                for (const QString &m : textos)
                    if (estranha.match(m).hasMatch())
                        falhas << atual + QStringLiteral(": ") + m.left(300);
                preencheMal(d);
            }
        }
        d.reject();
    });
    for (const AcaoMenu &a : RegistroAcoes::instancia().todas()) {
        if (!a.executa)
            continue;
        try {
            a.executa();
        } catch (const EAbort &) {
            // a screen refused for want of data
        } catch (const std::exception &e) {
            falhas << a.nome + QStringLiteral(" (exceção): ") + MensagemParaUsuario(e);
        }
        dados().Conecta();
    }
    EXPECT_GT(vistas.size(), 50);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << ":\n" << falhas.join(u'\n').toStdString();
}
