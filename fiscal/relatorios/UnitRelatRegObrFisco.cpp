/*
 * Previews a banded report of the pending register data. The constructor lays out the header and
 * detail bands and the two groups, and the dataset names given to its controls are the columns
 * that the query in ExecutaRelatRegObrFisco has to return. That function stores the findings in a
 * table, reads them back in seq order, and shows either the report or a message when there are no
 * rows.
 */
#include "fiscal/relatorios/UnitRelatRegObrFisco.h"

#include "fiscal/escrituracao/ObrigacoesCadastro.h"

#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

TFormRelatRegObrFisco::TFormRelatRegObrFisco()
{
    SetTitulo(QStringLiteral("Relatório de Análise de Cadastro para emissão de NF-e/NFC-e\nRegras derivadas do \"Manual de Integração do "
                             "Contribuinte\""));
    const auto negrito = [](TControleRelat &c) { c.fonte = RelFontePadrao(8, true); };
    // The first text does double duty: "erro" names the controls lblerro and edterro and is also
    // the dataset column that edterro prints. Renaming one here means renaming the column in the
    // SELECT.
    const QList<std::tuple<const char *, const char *, double, double>> colunas{
        {"campo", "CAMPO", 8, 28}, {"valor", "VALOR", 37, 46}, {"erro", "ERRO", 84, 106}};
    for (const auto &[campo, titulo, x, w] : colunas) {
        negrito(Adiciona(bndCabecalho, QStringLiteral("lbl") + QString::fromLatin1(campo), TipoControleRelat::Rotulo, QString::fromLatin1(titulo),
                         QRectF(x, 0.5, w, 4)));
        Adiciona(bndDetalhe, QStringLiteral("edt") + QString::fromLatin1(campo), TipoControleRelat::Campo, QString::fromLatin1(campo),
                 QRectF(x, 0.5, w, 4))
            .fonte = RelFontePadrao(7, false);
    }
    bndCabecalho.Height = 5;
    bndDetalhe.Height = 5;
    TGrupoRelat &tabela = AdicionaGrupo(QStringLiteral("tabela"));
    negrito(Adiciona(tabela.cabecalho, QStringLiteral("lblTabela"), TipoControleRelat::Rotulo, QStringLiteral("TABELA"), QRectF(0, 0.5, 16, 4)));
    negrito(Adiciona(tabela.cabecalho, QStringLiteral("edtTabela"), TipoControleRelat::Campo, QStringLiteral("tabela"), QRectF(18, 0.5, 60, 4)));
    tabela.cabecalho.Height = 5;
    TGrupoRelat &registro = AdicionaGrupo(QStringLiteral("registro"));
    negrito(Adiciona(registro.cabecalho, QStringLiteral("edtRegistro"), TipoControleRelat::Campo, QStringLiteral("registro"),
                     QRectF(4, 0.5, 120, 4)));
    registro.cabecalho.Height = 5;
}

void ExecutaRelatRegObrFisco()
{
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Processando relatório..."));
    const QString tabela = GravaPendenciasCadastro(VerificaPendenciasCadastro());
    // Drops the table on both ways out, the early return included. It is declared before q and r,
    // so these are destroyed first and the table goes last.
    struct Descarta
    {
        QString tabela;
        ~Descarta() { SQL_Executa(QStringLiteral("DROP TABLE %1").arg(tabela), false); }
    } descarta{tabela};
    MsgStatus(QStringLiteral("Mostrando relatório..."));
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT tabela, registro, campo, valor, erro FROM %1 ORDER BY seq").arg(tabela), &q) == 0) {
        MsgStatus();
        MsgInformacao(QStringLiteral("Não existem pendências de obrigações fiscais no cadastro cadastro."));
        return;
    }
    TFormRelatRegObrFisco r;
    r.SetDataSet(q);
    MsgStatus();
    r.Visualizar();
}
