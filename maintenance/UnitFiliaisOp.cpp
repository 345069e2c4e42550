#include "maintenance/UnitFiliaisOp.h"

#include "frame/app/Inicializacao.h"
#include "frame/controls/Grade.h"
#include "frame/db/Ambiente.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

int g_escolhida = 0;

} // namespace

TFormFiliaisOp::TFormFiliaisOp(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormFiliaisOp"));
    setWindowTitle(QStringLiteral("Filiais"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    resize(420, 360);
    SetNoTransaction();
    SetSalvarComGridVazio(false);
    Controle<QPushButton>("btnF3")->hide();

    QWidget *p = pnlCampos();
    auto *lay = new QHBoxLayout(p);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(NovoRotulo(p, "lblFilial", QStringLiteral("Filial Selecionada:")));
    lblFilSelect = NovoPainel(p, "lblFilSelect", 220);
    lay->addWidget(lblFilSelect, 1);

    btnF5 = NovoBotao(this, "btnF5", QStringLiteral("F5-Multi-Análises [ No ]"));
    btnF5->setFocusPolicy(Qt::NoFocus);
    // beside F7 in the button band
    if (auto *barra = qobject_cast<QBoxLayout *>(layout()->itemAt(0)->layout())) barra->insertWidget(1, btnF5);
    BarraStatus = NovoPainel(this, "BarraStatus");
    layout()->addWidget(BarraStatus);
    connect(btnF5, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF5Click(); }); });
}

int TFormFiliaisOp::Escolhida() { return g_escolhida; }

void TFormFiliaisOp::ClassificarFilial()
{
    tAmbiente::Instancia().CarregaFilial(SessaoAtual().codFilial);
    AplicaFilialAtual();
}

void TFormFiliaisOp::FormShow()
{
    TFormRegLancto::FormShow();
    g_escolhida = 0;
    const tContribuinte &c = SessaoAtual().contribuinte;
    const QString fantasia = c.dados().fantasia.trimmed();
    lblFilSelect->setText(QString::number(c.GetCodFilial()) + QStringLiteral(".")
                          + (fantasia.isEmpty() ? QStringLiteral("Fantasia não configurado.") : fantasia));
    tGrade *g = grid();
    g->SetColunas({QStringLiteral("Código"), QStringLiteral("Estabelecimento")});
    g->setColumnWidth(0, 58);
    g->setColumnWidth(1, 185);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome, fantasia FROM filiais ORDER BY codigo"), &q, 60);
    for (q.First(); !q.Eof(); q.Next()) {
        const QString fantasia = q.FieldByName(QStringLiteral("fantasia")).AsString().trimmed();
        g->Adicionar({q.FieldByName(QStringLiteral("codigo")).AsString(),
                      fantasia.isEmpty() ? q.FieldByName(QStringLiteral("nome")).AsString().trimmed() : fantasia});
    }
    g->AjustarLarguraColuna(1);
    BarraStatus->setText(QStringLiteral(" %1 Registro(s).").arg(q.RecordCount()));
    q.Close();
    g->setFocus();
    if (!g->Locate(0, QString::number(SessaoAtual().codFilial))) g->Primeiro();
    ArrumarComandoF5();
    SetTag(SessaoAtual().codFilial);
}

bool TFormFiliaisOp::FormKeyDown(int tecla, Qt::KeyboardModifiers mods)
{
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && mods == Qt::NoModifier && focusWidget() == grid()) {
        if (!grid()->Vazia()) ExecutaProtegido([this] { btnF7Click(); });
        return true;
    }
    return TFormRegLancto::FormKeyDown(tecla, mods);
}

void TFormFiliaisOp::processaF7()
{
    const QStringList linha = grid()->Linha(grid()->Row());
    const QString codigo = linha.value(0).trimmed(), nome = linha.value(1).trimmed();
    if (!pergunta(QStringLiteral("Confirma seleção da Filial nº ") + codigo + QStringLiteral(" - ") + nome + u'?'))
        Abort();
    SessaoAtual().codFilial = codigo.toInt();
    ClassificarFilial();
    SetMultiAnalise(false);
    g_escolhida = SessaoAtual().codFilial;
    SetTag(g_escolhida);
}

void TFormFiliaisOp::ArrumarComandoF5()
{
    btnF5->setText(QStringLiteral("F5-Multi-Análises [ ") + (SessaoAtual().multiAnalise ? QStringLiteral("Ok") : QStringLiteral("No"))
                   + QStringLiteral(" ]"));
}

void TFormFiliaisOp::btnF5Click()
{
    const bool ligado = SessaoAtual().multiAnalise;
    if (!pergunta(QStringLiteral("Deseja ") + (ligado ? QStringLiteral("desativar") : QStringLiteral("ativar"))
                  + QStringLiteral(" o Multi-Análises?")))
        return;
    SetMultiAnalise(!ligado);
    close();
}

void TFormFiliaisOp::SetMultiAnalise(bool valor)
{
    MsgStatus(QStringLiteral("Aguarde..."));
    SessaoAtual().multiAnalise = valor;
    ArrumarComandoF5();
    try {
        TransacaoSql t;
        SQL_Executa(QStringLiteral("UPDATE usuario SET multianalise = :m WHERE codigo = :u"),
                    {{QStringLiteral("m"), valor ? QStringLiteral("1") : QStringLiteral("0")},
                     {QStringLiteral("u"), SessaoAtual().codUsuario}},
                    true, 60);
        t.Confirma();
    } catch (const ESqlErro &e) {
        // the switch holds for this session all the same
        MsgErro(MensagemParaUsuario(e));
        MsgAlerta(QStringLiteral("Falha no processamento da transação atual."));
    }
    MsgStatus();
}
