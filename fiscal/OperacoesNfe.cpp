#include "fiscal/OperacoesNfe.h"

#include "frame/config/Config.h"
#include "frame/controls/Grade.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

QList<tNfe_Operacoes> cache;

int numero(const QString &t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

QList<tNfe_Operacoes> &OperacoesNFe() { return cache; }
void LimpaOperacoesNFe() { cache.clear(); }

void CarregaOperacoesNFe()
{
    if (!tConfig::Liga(QStringLiteral("NfeCadOp")) || !cache.isEmpty())
        return;
    TQuery q;
    SQL_Consulta(QStringLiteral(" SELECT f.codigo , f.descricao , f.cfop1 , f.cfop2 ,  i.seq , i.cst , i.csosn , i.cfop1 as c1 , "
                                "i.cfop2 as c2  FROM fc_nfop f  LEFT JOIN fc_nfopi i ON i.codigo = f.codigo  ORDER BY f.codigo , i.seq "),
                 &q);
    for (; !q.Eof(); q.Next()) {
        const int codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        if (cache.isEmpty() || cache.last().codigo != codigo) {
            tNfe_Operacoes o;
            o.codigo = codigo;
            o.descricao = q.FieldByName(QStringLiteral("descricao")).AsString().trimmed();
            o.cfop1 = q.FieldByName(QStringLiteral("cfop1")).AsInteger();
            o.cfop2 = q.FieldByName(QStringLiteral("cfop2")).AsInteger();
            cache.append(o);
        }
        if (q.FieldByName(QStringLiteral("seq")).AsInteger() > 0)
            cache.last().tributos.append({q.FieldByName(QStringLiteral("cst")).AsString().trimmed(),
                                          q.FieldByName(QStringLiteral("csosn")).AsString().trimmed(),
                                          q.FieldByName(QStringLiteral("c1")).AsInteger(),
                                          q.FieldByName(QStringLiteral("c2")).AsInteger()});
    }
}

const tNfe_Operacoes *OperacaoNFe(int codigo)
{
    for (const auto &o : cache)
        if (o.codigo == codigo)
            return &o;
    return nullptr;
}

int GravaOperacaoNFe(int codigo, const QString &descricao, int cfop1, int cfop2, const QList<tNfe_OpTributos> &regras)
{
    if (codigo == 0)
        codigo = SQL_PegaNumero(QStringLiteral("FC_NFOP"));
    const ParametrosSql c = {{QStringLiteral("c"), codigo}};
    SQL_Executa(QStringLiteral("DELETE FROM fc_nfopi WHERE codigo = :c"), c);
    SQL_Executa(QStringLiteral("DELETE FROM fc_nfop WHERE codigo = :c"), c);
    SQL_Executa(QStringLiteral("INSERT INTO fc_nfop (codigo, descricao, cfop1, cfop2) VALUES (:c, :d, :a, :b)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("d"), descricao.trimmed().left(40)},
                 {QStringLiteral("a"), cfop1}, {QStringLiteral("b"), cfop2}});
    int seq = 0;
    for (const auto &r : regras)
        SQL_Executa(QStringLiteral("INSERT INTO fc_nfopi (codigo, seq, cst, csosn, cfop1, cfop2) VALUES (:c, :s, :t, :n, :a, :b)"),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("s"), ++seq}, {QStringLiteral("t"), r.cst.left(30)},
                     {QStringLiteral("n"), r.csosn.left(30)}, {QStringLiteral("a"), r.cfop1}, {QStringLiteral("b"), r.cfop2}});
    return codigo;
}

void ExportaOperacoesNFe(const QString &arquivo)
{
    LimpaOperacoesNFe();
    CarregaOperacoesNFe();
    if (cache.isEmpty())
        MsgAlertaAborta(QStringLiteral("Registro de Operação para Nota Fiscal não encontrado."));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        MsgAlertaAborta(QStringLiteral("Não foi possível criar o arquivo %1.").arg(arquivo));
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Latin1);
    for (const auto &o : cache) {
        out << "A|" << o.codigo << '|' << o.descricao << '|' << o.cfop1 << '|' << o.cfop2 << "|\r\n";
        for (const auto &t : o.tributos)
            out << "B|" << t.cst << '|' << t.csosn << '|' << t.cfop1 << '|' << t.cfop2 << "|\r\n";
    }
}

void ImportaOperacoesNFe(const QString &arquivo)
{
    struct Fecha
    {
        ~Fecha()
        {
            LimpaOperacoesNFe();
            MsgStatus();
        }
    } fecha;
    MsgStatus(QStringLiteral("Aguarde..."));
    LimpaOperacoesNFe();
    QList<tNfe_Operacoes> tipos;
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            MsgAlertaAborta(QStringLiteral("Arquivo não informado ou inválido."));
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Latin1);
        while (!in.atEnd()) {
            QString l = in.readLine().trimmed();
            if (l.isEmpty())
                continue;
            // a line written "|1|VENDA|..." lost its letter: it opens a type
            if (l.startsWith(u'|'))
                l = QStringLiteral("A") + l;
            if (!l.endsWith(u'|'))
                l += u'|';
            const QStringList c = l.split(u'|');
            if (l.startsWith(u'A')) {
                tNfe_Operacoes o;
                o.codigo = numero(c.value(1));
                o.descricao = c.value(2).trimmed();
                o.cfop1 = numero(c.value(3));
                o.cfop2 = numero(c.value(4));
                tipos.append(o);
            } else if (l.startsWith(u'B') && !tipos.isEmpty()) {
                tipos.last().tributos.append({c.value(1).trimmed(), c.value(2).trimmed(), numero(c.value(3)), numero(c.value(4))});
            }
        }
    }
    try {
        TransacaoSql t;
        SQL_Executa(QStringLiteral("DELETE FROM fc_nfopi"));
        SQL_Executa(QStringLiteral("DELETE FROM fc_nfop"));
        int codigo = 0;
        for (const auto &o : tipos)
            GravaOperacaoNFe(++codigo, o.descricao, o.cfop1, o.cfop2, o.tributos);
        t.Confirma();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MsgAlertaAborta(MensagemParaUsuario(e));
    }
    MsgStatus();
    Alo(QStringLiteral("Concluído."));
}

// ---- entry form --------------------------------------------------------------------

TFormFisco_NfRegOp::TFormFisco_NfRegOp(QWidget *parent) : TFormRegLancto(parent)
{
    setWindowTitle(QStringLiteral("Tabela de Operações em Nota Fiscal"));
    SetSalvarComGridVazio(true);
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *f = new QFormLayout;
    lay->addLayout(f);
    edtCodigo = new QLabel(pnlCampos());
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    f->addRow(QStringLiteral("Código:"), edtCodigo);
    edtDescricao = NovoEdit(pnlCampos(), "edtDescricao", 40);
    f->addRow(QStringLiteral("Descrição:"), edtDescricao);
    f->addRow(new QLabel(QStringLiteral("CFOP Default da Operação que será utilizado quando não houver definição específica de CST's/CSOSN's."),
                         pnlCampos()));
    edtCfop1 = NovoEditDigitos(pnlCampos(), "edtCfop1", 4);
    edtCfop2 = NovoEditDigitos(pnlCampos(), "edtCfop2", 4);
    f->addRow(QStringLiteral("Estadual:"), edtCfop1);
    f->addRow(QStringLiteral("Interestadual:"), edtCfop2);
    auto *g = new QGroupBox(QStringLiteral("Definição de Regras para CST/CSOSN"), pnlCampos());
    auto *gf = new QFormLayout(g);
    edtCST = NovoEdit(g, "edtCST", 30);
    edtCSOSN = NovoEdit(g, "edtCSOSN", 30);
    edtCod1 = NovoEditDigitos(g, "edtCod1", 4);
    edtCod2 = NovoEditDigitos(g, "edtCod2", 4);
    gf->addRow(QStringLiteral("Informe dois últimos dígitos de CST's:"), edtCST);
    gf->addRow(QStringLiteral("Informe os três dígitos de CSOSN's:"), edtCSOSN);
    gf->addRow(QStringLiteral("Estadual:"), edtCod1);
    gf->addRow(QStringLiteral("Interestadual:"), edtCod2);
    auto *ok = new QPushButton(QStringLiteral("Incluir"), g);
    ok->setObjectName(QStringLiteral("btnOK"));
    gf->addRow(ok);
    lay->addWidget(g);
    connect(ok, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnOKClick(); }); });
}

void TFormFisco_NfRegOp::FormShow()
{
    grid()->SetColunas({QStringLiteral("CSTs"), QStringLiteral("CSOSNs"), QStringLiteral("CFOP Es."), QStringLiteral("CFOP In.")});
    grid()->SetLarguras({150, 150, 60, 60});
    TFormRegLancto::FormShow();
    if (Tag() == 0)
        return;
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT codigo, descricao, cfop1, cfop2 FROM fc_nfop WHERE codigo = :c"),
                     {{QStringLiteral("c"), Tag()}}, &q) > 0) {
        edtCodigo->setText(QString::number(Tag()));
        edtDescricao->setText(q.FieldByName(QStringLiteral("descricao")).AsString().trimmed());
        edtCfop1->setText(q.FieldByName(QStringLiteral("cfop1")).AsString());
        edtCfop2->setText(q.FieldByName(QStringLiteral("cfop2")).AsString());
    }
    SQL_Consulta(QStringLiteral("SELECT cst, csosn, cfop1, cfop2 FROM fc_nfopi WHERE codigo = :c ORDER BY seq"),
                 {{QStringLiteral("c"), Tag()}}, &q);
    for (; !q.Eof(); q.Next())
        grid()->Adicionar({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString(),
                           q.Fields(3).AsString()});
}

void TFormFisco_NfRegOp::btnOKClick()
{
    grid()->Adicionar({edtCST->text(), edtCSOSN->text(), edtCod1->text(), edtCod2->text()});
    for (QLineEdit *e : {edtCST, edtCSOSN, edtCod1, edtCod2})
        e->clear();
    edtCST->setFocus();
}

void TFormFisco_NfRegOp::processaF7()
{
    VerificaEdits({edtDescricao, edtCfop1, edtCfop2},
                  {QStringLiteral("Descrição"), QStringLiteral("CFOP Estadual"), QStringLiteral("CFOP Interestadual")});
    QList<tNfe_OpTributos> regras;
    if (!grid()->Vazia())
        for (int l = 1; l < grid()->RowCount(); ++l)
            regras.append({grid()->Cells(0, l), grid()->Cells(1, l), numero(grid()->Cells(2, l)), numero(grid()->Cells(3, l))});
    const int codigo = GravaOperacaoNFe(Tag(), edtDescricao->text(), numero(edtCfop1->text()), numero(edtCfop2->text()), regras);
    SetTag(codigo);
    edtCodigo->setText(QString::number(codigo));
    LimpaOperacoesNFe();
}

// ---- consult -------------------------------------------------------------------------

TFormFisco_nfRegOpCon::TFormFisco_nfRegOpCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setWindowTitle(QStringLiteral("Tabelas de Operações em Nota Fiscal"));
    SetExibeF5(true);
    SetExibeF6(true);
    auto *lay = new QHBoxLayout(pnlTop());
    lay->addWidget(new QLabel(QStringLiteral("Descrição:"), pnlTop()));
    edtDesc = NovoEdit(pnlTop(), "edtDesc", 40);
    lay->addWidget(edtDesc);
    auto *pesq = new QPushButton(QStringLiteral("Pesquisar"), pnlTop());
    pesq->setObjectName(QStringLiteral("btnOK"));
    lay->addWidget(pesq);
    auto *sinc = new QPushButton(QStringLiteral("Sincronização"), pnlTop());
    sinc->setObjectName(QStringLiteral("btnSincronizacao"));
    lay->addWidget(sinc);
    lay->addStretch();
    connect(pesq, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnOKClick(); }); });
    connect(sinc, &QPushButton::clicked, this, [this] {
        QMenu m(this);
        m.addAction(QStringLiteral("Exportar"), this, [this] { ExecutaProtegido([this] { Exportar1Click(); }); });
        m.addAction(QStringLiteral("Importar"), this, [this] { ExecutaProtegido([this] { Importar1Click(); }); });
        m.exec(QCursor::pos());
    });
    if (auto *b = Controle<QPushButton>(QStringLiteral("btnF5")))
        connect(b, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF5Click(); }); });
    if (auto *b = Controle<QPushButton>(QStringLiteral("btnF6")))
        connect(b, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
}

void TFormFisco_nfRegOpCon::btnOKClick()
{
    const QString filtro = edtDesc->text().trimmed();
    ConsultaSQL(QStringLiteral("SELECT codigo, descricao, cfop1, cfop2 FROM fc_nfop") +
                    (filtro.isEmpty() ? QString() : QStringLiteral(" WHERE descricao LIKE :d")) + QStringLiteral(" ORDER BY codigo"),
                true, filtro.isEmpty() ? ParametrosSql{} : ParametrosSql{{QStringLiteral("d"), u'%' + filtro + u'%'}});
    tQry.FieldByName(QStringLiteral("codigo")).SetDisplayLabel(QStringLiteral("Código"));
    tQry.FieldByName(QStringLiteral("descricao")).SetDisplayLabel(QStringLiteral("Descrição"));
    tQry.FieldByName(QStringLiteral("cfop1")).SetDisplayLabel(QStringLiteral("CFOP Es."));
    tQry.FieldByName(QStringLiteral("cfop2")).SetDisplayLabel(QStringLiteral("CFOP In."));
}

void TFormFisco_nfRegOpCon::btnF5Click() { AbrirForm<TFormFisco_NfRegOp>(0, true); }

void TFormFisco_nfRegOpCon::btnF6Click()
{
    if (tQry.IsEmpty())
        return;
    AbrirForm<TFormFisco_NfRegOp>(tQry.FieldByName(QStringLiteral("codigo")).AsInteger(), true);
}

void TFormFisco_nfRegOpCon::Exportar1Click()
{
    const QString arquivo = Dialogos::SelecionaArquivo(QStringLiteral("Salvar"), QStringLiteral("Arquivos (*.txt)"));
    if (arquivo.isEmpty())
        Aviso(QStringLiteral("Solicitação abortada pelo usuário."));
    ExportaOperacoesNFe(arquivo);
}

void TFormFisco_nfRegOpCon::Importar1Click()
{
    const QString arquivo = Dialogos::SelecionaArquivo(QStringLiteral("Arquivo de Exportação de Operação em Notas Fiscais"),
                                                       QStringLiteral("Arquivos (*.txt)"));
    if (arquivo.isEmpty())
        return;
    if (!QFileInfo::exists(arquivo))
        Aviso(QStringLiteral("Arquivo não informado ou inválido."));
    if (!pergunta(QStringLiteral("Confirma importação dos registros?\nObs.: Substituirá os registros atuais.")))
        return;
    ImportaOperacoesNFe(arquivo);
}
