#include "frame/lookup/TextosCampos.h"

#include <QHash>
#include <QLocale>

TextoCampo TextoDeCodigos(const QList<QPair<QString, QString>> &textos, const QString &outros, bool usaOutros)
{
    return [textos, outros, usaOutros](const TField &campo) -> QString {
        const QString v = campo.IsNull() ? QString() : campo.AsString().trimmed();
        for (const auto &t : textos)
            if (t.first == v) return t.second;
        return usaOutros ? outros : v;
    };
}

TextoCampo TextoPosicao()
{
    return TextoDeCodigos({{"A", "Aberto"}, {"C", "Cancelado"}, {"E", "Emitido"}, {"F", "Fechado"}, {"G", "Reservado"},
                           {"L", "Replicado"}, {"M", "Mesclado"}, {"O", "On-Line"}, {"P", "Pendente"},
                           {"R", "Pré-Recebto. (AB)"}, {"T", "Trânsito"}, {"V", "Faturado"}, {"X", "Externo"}});
}

TextoCampo TextoOperacao() { return TextoDeCodigos({{"E", "Entrada"}, {"S", "Saída"}}); }
TextoCampo TextoLadoEstoque() { return TextoDeCodigos({{"L", "Loja"}, {"D", "Depósito"}}); }
TextoCampo TextoSimNao() { return TextoDeCodigos({{"S", "Sim"}, {"1", "Sim"}, {"N", "Não"}, {"0", "Não"}}); }

TextoCampo TextoEntregaPedido()
{
    return TextoDeCodigos({{"N", "Não"}, {"S", "a Entregar"}, {"F", "Realizado"}, {"T", "Em Trânsito"}});
}

TextoCampo TextoNaturezaPedido()
{
    return TextoDeCodigos({{"B", "Bonificação"}, {"F", "Faturamento"}, {"O", "Outros"}});
}

TextoCampo TextoRelacaoPessoa()
{
    return TextoDeCodigos({{"C", "Cliente"}, {"F", "Fornecedor"}, {"B", "Fabricante"}, {"V", "Vendedor"},
                           {"P", "Representante"}, {"O", "Outros"}, {"T", "Transportadora"}});
}

TextoCampo TextoPosicaoCredito() { return TextoDeCodigos({{"L", "Liberado"}, {"B", "Bloqueado"}}); }
TextoCampo TextoTipoReferencia() { return TextoDeCodigos({{"P", "Pessoal"}, {"C", "Comercial"}, {"B", "Bancária"}}); }

TextoCampo TextoOperacaoSenha()
{
    return TextoDeCodigos({{"1", "Implementação"}, {"2", "Alteração"}, {"3", "Desbloqueio"}});
}

TextoCampo TextoSituacaoNFe()
{
    return TextoDeCodigos({{"A", "Autorizado"}, {"R", "Rejeitado"}, {"D", "Denegado"}, {"C", "Cancelado"},
                           {"I", "Inutilizado"}});
}

TextoCampo TextoPosicaoMDFe() { return TextoDeCodigos({{"A", "Autorizada"}, {"E", "Encerrada"}, {"C", "Cancelada"}}); }
TextoCampo TextoStatusMDFe() { return TextoDeCodigos({{"A", "Aberto"}, {"F", "Fechado"}, {"C", "Cancelado"}}); }
TextoCampo TextoCreditoDebito() { return TextoDeCodigos({{"C", "Crédito"}, {"D", "Débito"}}); }
TextoCampo TextoPagarReceber() { return TextoDeCodigos({{"P", "Pagar"}, {"R", "Receber"}}); }
TextoCampo TextoDebitoCredito() { return TextoDeCodigos({{"D", "Débito"}, {"C", "Crédito"}}); }

TextoCampo TextoPosicaoCotacao()
{
    return TextoDeCodigos({{"A", "Apurado"}, {"C", "Cancelado"}}, QStringLiteral("Aberto"), true);
}

TextoCampo TextoRecolherDevolucao()
{
    return TextoDeCodigos({{"N", "Não"}, {"P", "Pendente"}, {"F", "Finalizado"}, {"C", "Cancelado"}});
}

TextoCampo TextoPosicaoEntrega()
{
    return TextoDeCodigos({{"B", "Aberto"}, {"A", "A Entregar"}, {"F", "Entregue"}, {"N", "Não Entregar"},
                           {"C", "Cancelado"}, {"E", "Encomenda"}, {"T", "Em Trânsito"}});
}

TextoCampo TextoQuantidade()
{
    return [](const TField &campo) -> QString {
        if (campo.IsNull()) return QString();
        const Currency q = campo.AsCurrency();
        QLocale br(QLocale::Portuguese, QLocale::Brazil);
        br.setNumberOptions(QLocale::OmitGroupSeparator);
        const bool inteiro = q.raw() % 10000 == 0;
        return br.toString(q.toDouble(), 'f', inteiro ? 0 : 4);
    };
}

QString TituloDoCampo(const QString &campo)
{
    static const QHash<QString, QString> titulos = {
        {QStringLiteral("CODIGO"), QStringLiteral("Código")},
        {QStringLiteral("NOME"), QStringLiteral("Nome")},
        {QStringLiteral("FANTASIA"), QStringLiteral("Nome Fantasia")},
        {QStringLiteral("CPFCGC"), QStringLiteral("CPF/CNPJ")},
        {QStringLiteral("CNPJ"), QStringLiteral("CNPJ")},
        {QStringLiteral("INSCEST"), QStringLiteral("Inscrição Estadual")},
        {QStringLiteral("RGINSC"), QStringLiteral("RG/Inscrição")},
        {QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
        {QStringLiteral("NUMERO"), QStringLiteral("Número")},
        {QStringLiteral("COMPLEM"), QStringLiteral("Complemento")},
        {QStringLiteral("BAIRRO"), QStringLiteral("Bairro")},
        {QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
        {QStringLiteral("UF"), QStringLiteral("UF")},
        {QStringLiteral("CEP"), QStringLiteral("CEP")},
        {QStringLiteral("FONE1"), QStringLiteral("Telefone")},
        {QStringLiteral("FONE2"), QStringLiteral("Telefone 2")},
        {QStringLiteral("FAX"), QStringLiteral("Fax")},
        {QStringLiteral("EMAIL"), QStringLiteral("E-mail")},
        {QStringLiteral("CONTATO"), QStringLiteral("Contato")},
        {QStringLiteral("POSICAO"), QStringLiteral("Posição")},
        {QStringLiteral("SITUACAO"), QStringLiteral("Situação")},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
        {QStringLiteral("TPCAD"), QStringLiteral("Relação")},
        {QStringLiteral("LIMITE"), QStringLiteral("Limite")},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
        {QStringLiteral("OBS"), QStringLiteral("Observação")},
        {QStringLiteral("DATA"), QStringLiteral("Data")},
        {QStringLiteral("EMISSAO"), QStringLiteral("Emissão")},
        {QStringLiteral("VENCTO"), QStringLiteral("Vencimento")},
        {QStringLiteral("DTCAD"), QStringLiteral("Cadastro")},
        {QStringLiteral("DTSTATUS"), QStringLiteral("Data Status")},
        {QStringLiteral("VALOR"), QStringLiteral("Valor")},
        {QStringLiteral("VENDA"), QStringLiteral("Preço Venda")},
        {QStringLiteral("CUSTO"), QStringLiteral("Custo")},
        {QStringLiteral("UN"), QStringLiteral("Unidade")},
        {QStringLiteral("REFCIA"), QStringLiteral("Referência")},
        {QStringLiteral("GRUPO"), QStringLiteral("Grupo")},
        {QStringLiteral("SUBGRUPO"), QStringLiteral("Subgrupo")},
        {QStringLiteral("CODFIL"), QStringLiteral("Filial")},
        {QStringLiteral("USERATU"), QStringLiteral("Usuário")},
        {QStringLiteral("CODUSER"), QStringLiteral("Usuário")},
        {QStringLiteral("RESP"), QStringLiteral("Cliente")},
        {QStringLiteral("DOCTO"), QStringLiteral("Documento")},
        {QStringLiteral("PARCELA"), QStringLiteral("Parcela")},
        {QStringLiteral("SIGLA"), QStringLiteral("Sigla")},
        {QStringLiteral("INATIVO"), QStringLiteral("Inativo")},
    };
    const QString chave = campo.trimmed().toUpper();
    if (const auto it = titulos.constFind(chave); it != titulos.constEnd())
        return *it;
    const QString baixo = campo.trimmed().toLower();
    return baixo.isEmpty() ? baixo : baixo.left(1).toUpper() + baixo.mid(1);
}

void TitulaCampos(TDataSet &ds)
{
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (TField &f = ds.Fields(i); f.Propriedades().displayLabel.isEmpty())
            f.SetDisplayLabel(TituloDoCampo(f.FieldName()));
}
